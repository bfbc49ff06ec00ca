#include "ui/list_result_view.h"

#include <windows.h>
#include <commctrl.h>

#include "ui/resource_ids.h"
#include "ui/ui_state.h"

ListResultView listResultView;

// The result list is an owner-data list: it holds a count and asks for every
// cell, so a row costs no message of its own. The worker keeps the count of
// stored rows here and hands it to the list with each progress step and at
// the end: a few dozen cross-thread messages for a whole directory instead
// of one per row (under Wine each one is a round trip through the server).
// The list is not drawn while the worker runs; FinishSearch draws it once,
// complete and ordered.
void ListResultView::PrepareItems(int) {
  storedRows_ = 0;
  shownRows_ = 0;
  SendMessageA(resultList, WM_SETREDRAW, FALSE, 0);
}

// Every row below `index` is stored already; the list learns of it at the
// next progress step.
void ListResultView::InsertItem(int index) { storedRows_ = index + 1; }

void ListResultView::ShowStoredRows() {
  if (storedRows_ == shownRows_) return;
  SendMessageA(resultList, LVM_SETITEMCOUNT, storedRows_, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  shownRows_ = storedRows_;
}

void ListResultView::SetProgress(int position) {
  ShowStoredRows();
  SendMessageA(progressBar, PBM_SETPOS, position, 0);
}

void ListResultView::FinishSearch() {
  ShowStoredRows();
  SendMessageA(resultList, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(resultList, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  SendMessageA(progressBox, WM_COMMAND, IDC_SEARCH_FINISHED, 0);
}

// RefreshResultList: the rows keep their items but show new texts, so the
// visible ones are drawn again at once.
void ListResultView::Refresh() {
  const LRESULT top = SendMessageA(resultList, LVM_GETTOPINDEX, 0, 0);
  const LRESULT page = SendMessageA(resultList, LVM_GETCOUNTPERPAGE, 0, 0);
  SendMessageA(resultList, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               TRUE);
  RedrawWindow(resultList, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  SendMessageA(resultList, LVM_REDRAWITEMS, top, top + page + 1);
}
