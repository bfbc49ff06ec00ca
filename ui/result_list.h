// The result list: a report-style owner-data list view below the toolbar
// that holds only the number of rows; every cell is asked for when drawn
// (LVN_GETDISPINFO) and answered by CellText from the rows of the last
// search.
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

// Answers an LVN_ODFINDITEM request (the user typed while the list had the
// focus): the first row from iStart on, wrapping when asked, whose row
// number starts with the typed text; -1 when none does. Some list versions
// send the wide request to an ANSI window, so both are taken.
int FindRowByNumber(const NMLVFINDITEMA* request);
int FindRowByNumber(const NMLVFINDITEMW* request);

// Gives the list the keyboard focus, with the focus (not the selection) on
// the first row when there is one.
void FocusResultList();

// A header click (LVN_COLUMNCLICK's item and column): orders the rows as
// HandleColumnClick does; a selected row then stays with its record, is
// focused and scrolled into view.
void OrderByColumnKeepingSelection(int item, int column);
