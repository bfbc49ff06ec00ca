// The search's view of the windows in the Win32 program: the result list
// and the progress box, reached with synchronous messages. The worker thread
// calls it during a search; the main thread handles those messages in the
// progress box's modal loop.
#pragma once

#include "search/result_view.h"

class ListResultView : public ResultView {
 public:
  void PrepareItems(int count) override;
  void InsertItem(int index) override;
  void SetProgress(int position) override;
  void FinishSearch() override;
  void Refresh() override;

 private:
  // Raises the list's item count to the rows stored so far.
  void ShowStoredRows();

  // Written and read by the search worker only.
  int storedRows_ = 0;
  int shownRows_ = 0;
};

// The program's single view, registered with SetResultView at start-up.
extern ListResultView listResultView;
