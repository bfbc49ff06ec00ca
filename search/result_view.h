// What the search and the orderings need from the windows: the result list
// and the progress box. The Win32 program implements it with list-view and
// progress-bar messages; the console search and the tests implement it
// plainly. RunSearch calls it from the search worker thread, the orderings
// of a header click from the main thread: the Win32 side sends synchronous
// messages, which the main thread handles in the progress box's modal loop.
#pragma once

class ResultView {
 public:
  virtual ~ResultView() = default;

  // Before the match: up to `count` rows will be stored.
  virtual void PrepareItems(int count) = 0;
  // Row `index` is stored in resultRows, after every row before it; its
  // texts are asked for when it is drawn. (The Win32 list shows the stored
  // rows at each progress step and at the end, not one by one.)
  virtual void InsertItem(int index) = 0;
  // The progress bar's position (PBM_SETPOS); `position` counts the records
  // tested so far.
  virtual void SetProgress(int position) = 0;
  // The search is over and ordered: close the progress box (command 500).
  virtual void FinishSearch() = 0;
  // The rows were reordered: repaint the visible rows (RefreshResultList).
  virtual void Refresh() = 0;
};

// The view that RunSearch and RefreshResultList talk to; nullptr (the
// start) makes them talk to no one. Set on the main thread before any
// search; the object must outlive every search and click.
void SetResultView(ResultView* view);
ResultView* CurrentResultView();
