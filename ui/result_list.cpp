#include "ui/result_list.h"

#include <cstring>

#include "directory/text_builder.h"
#include "search/cell_text.h"
#include "search/column_click.h"
#include "search/columns.h"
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

// Sets the given state bits of one row, or of every row for row -1.
void SetRowState(int row, UINT state, UINT mask) {
  LVITEMA item = {};
  item.stateMask = mask;
  item.state = state;
  SendMessageA(resultList, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The selected row, or -1.
int SelectedRow() {
  return static_cast<int>(SendMessageA(resultList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The row that shows `record` now, or -1. A record is in a result once.
int RowOfRecord(uint16_t record) {
  for (int row = 0; row < resultRows.count; ++row) {
    if (resultRows.rows[row] == record) return row;
  }
  return -1;
}

// The only selected row, with the focus and the selection mark, scrolled
// into view.
void SelectRow(int row) {
  SetRowState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageA(resultList, LVM_SETSELECTIONMARK, 0, row);
  SendMessageA(resultList, LVM_ENSUREVISIBLE, row, FALSE);
}

// True when the row number of `row` starts with `prefix` (letters compared
// without case, as the list's own type-ahead does).
bool RowNumberStartsWith(int row, const char* prefix) {
  char number[kTextBufferSize];
  CellText(row, kColumnRowNumber, number, sizeof number);
  return _strnicmp(number, prefix, std::strlen(prefix)) == 0;
}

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
  // Owner data: the list keeps only a count, and the search raises it in a
  // few steps instead of inserting an item per row.
  resultList = CreateWindowExA(WS_EX_STATICEDGE, "SysListView32", "",
                               WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                   LVS_OWNERDATA,
                               0, 0, 0, 0, mainWindow, nullptr, instanceHandle, nullptr);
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

namespace {

// The first row from `start` on, wrapping to the top when `flags` ask for
// it, whose row number starts with `prefix`; -1 when none does.
int FindRowByNumber(int start, UINT flags, const char* prefix) {
  if ((flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || prefix == nullptr) return -1;
  const int count = resultRows.count;
  if (start < 0 || start >= count) start = 0;
  for (int row = start; row < count; ++row) {
    if (RowNumberStartsWith(row, prefix)) return row;
  }
  if ((flags & LVFI_WRAP) == 0) return -1;
  for (int row = 0; row < start; ++row) {
    if (RowNumberStartsWith(row, prefix)) return row;
  }
  return -1;
}

}  // namespace

int FindRowByNumber(const NMLVFINDITEMA* request) {
  return FindRowByNumber(request->iStart, request->lvfi.flags, request->lvfi.psz);
}

int FindRowByNumber(const NMLVFINDITEMW* request) {
  if (request->lvfi.psz == nullptr) return -1;
  char prefix[kTextBufferSize];
  if (WideCharToMultiByte(CP_ACP, 0, request->lvfi.psz, -1, prefix, sizeof prefix, nullptr, nullptr) == 0) {
    return -1;
  }
  return FindRowByNumber(request->iStart, request->lvfi.flags, prefix);
}

void FocusResultList() {
  SetFocus(resultList);
  if (resultRows.count == 0) return;
  SetRowState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  // Focusing a row can make it the selection mark, which auto-dial takes
  // for the selected row; nothing is selected yet.
  SendMessageA(resultList, LVM_SETSELECTIONMARK, 0, -1);
}

void OrderByColumnKeepingSelection(int item, int column) {
  const int selected = SelectedRow();
  const bool hasSelection = selected >= 0 && selected < resultRows.count;
  const uint16_t record = hasSelection ? resultRows.rows[selected] : 0;
  if (!HandleColumnClick(item, column) || !hasSelection) return;
  const int row = RowOfRecord(record);
  if (row >= 0) SelectRow(row);
}
