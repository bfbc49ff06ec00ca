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
};

// The program's single view, registered with SetResultView at start-up.
extern ListResultView listResultView;
