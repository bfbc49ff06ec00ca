#include "ui/list_result_view.h"

#include <windows.h>
#include <commctrl.h>

#include "ui/resource_ids.h"
#include "ui/ui_state.h"

ListResultView listResultView;

// The list is not drawn while the worker inserts rows: repainting it after
// every insertion costs far more than the match itself (under Wine tens of
// milliseconds a row, minutes for a whole directory). FinishSearch draws it
// once, complete and ordered.
void ListResultView::PrepareItems(int count) {
  SendMessageA(resultList, WM_SETREDRAW, FALSE, 0);
  SendMessageA(resultList, LVM_SETITEMCOUNT, count, 0);
}

void ListResultView::InsertItem(int index) {
  LVITEMA item = {};
  item.mask = LVIF_TEXT | LVIF_STATE;
  item.iItem = index;
  item.state = 0;
  item.pszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(resultList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void ListResultView::SetProgress(int position) {
  SendMessageA(progressBar, PBM_SETPOS, position, 0);
}

void ListResultView::FinishSearch() {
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
