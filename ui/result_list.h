// The result list: a report-style list view below the toolbar whose items
// carry no text; every cell is asked for when drawn (LVN_GETDISPINFO) and
// answered by CellText from the rows of the last search.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "search/search_query.h"

// Creates the list as a child of the main window with the residential
// column set, full-row selection and the default GUI font, shows it, and
// reads the toolbar's button height for the layout. The toolbar must exist.
void CreateResultList();

// Inserts column `index` (LVCFMT_LEFT, `width` pixels, header `header`).
void InsertResultColumn(int index, int width, const char* header);

// Removes every item and column and inserts the column set of `kind`. Runs
// on every accepted search, also when the directory did not change.
void SwitchResultColumns(DirectoryKind kind);

// Answers an LVN_GETDISPINFOA request: points its text at the cell's text,
// whatever parts of the item the list asked for.
void SupplyCellText(NMLVDISPINFOA* request);
