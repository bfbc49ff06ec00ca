#include "ui/result_list.h"

#include "directory/text_builder.h"
#include "search/cell_text.h"
#include "search/result_rows.h"
#include "ui/ui_state.h"

namespace {

// One column of a column set: its width in pixels and its header.
struct ResultColumn {
  int width;
  const char* header;
};

constexpr ResultColumn kResidentialColumns[] = {
    {50, "№ п/п"},
    {75, "Телефон"},
    {230, "ФИО"},
    {560, "Адрес"},
};

constexpr ResultColumn kOrganisationColumns[] = {
    {50, "№ п/п"},
    {75, "Телефон"},
    {440, "Наименование организации"},
    {210, "Отдел"},
    {300, "Адрес"},
};

template <size_t N>
void InsertColumnSet(const ResultColumn (&columns)[N]) {
  for (size_t i = 0; i < N; ++i) {
    InsertResultColumn(static_cast<int>(i), columns[i].width, columns[i].header);
  }
}

// The list copies a cell's text before it asks for the next one, so one
// buffer serves every request.
char cellText[kTextBufferSize];

// How long the pointer must rest on an item before it counts as hovering.
constexpr LPARAM kHoverTimeMs = 1200;

}  // namespace

void InsertResultColumn(int index, int width, const char* header) {
  LVCOLUMNA column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  column.pszText = const_cast<char*>(header);
  SendMessageA(resultList, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

void CreateResultList() {
  resultList = CreateWindowExA(WS_EX_STATICEDGE, "SysListView32", "",
                               WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0,
                               0, mainWindow, nullptr, instanceHandle, nullptr);
  InsertColumnSet(kResidentialColumns);
  SendMessageA(resultList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  SendMessageA(resultList, LVM_SETHOVERTIME, 0, kHoverTimeMs);
  SendMessageA(resultList, WM_SETREDRAW, TRUE, 0);
  SendMessageA(resultList, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               TRUE);
  ShowWindow(resultList, SW_SHOW);
  const LRESULT buttonSize = SendMessageA(toolbarWindow, TB_GETBUTTONSIZE, 0, 0);
  toolbarButtonHeight = HIWORD(buttonSize);
}

void SwitchResultColumns(DirectoryKind kind) {
  SendMessageA(resultList, LVM_DELETEALLITEMS, 0, 0);
  while (SendMessageA(resultList, LVM_DELETECOLUMN, 0, 0) == TRUE) {
  }
  if (kind == DirectoryKind::Residential) {
    InsertColumnSet(kResidentialColumns);
  } else {
    InsertColumnSet(kOrganisationColumns);
  }
}

void SupplyCellText(NMLVDISPINFOA* request) {
  const int row = request->item.iItem;
  // Items exist only for stored rows; the guard keeps a stray request (a
  // row index from a list being rebuilt) inside resultRows.
  if (row < 0 || row >= resultRows.count) {
    cellText[0] = '\0';
  } else {
    CellText(row, request->item.iSubItem, cellText, sizeof cellText);
  }
  request->item.pszText = cellText;
}
