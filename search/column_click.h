// A click on a column header of the result list orders the rows by that
// column (always ascending). Runs on the main thread; the random pivots
// continue that thread's generator sequence.
#pragma once

// The list's item index of a header click (LVN_COLUMNCLICK's iItem).
constexpr int kHeaderClickItem = -1;

// Applies the ordering of `column` for the current directoryKind when
// `item` is kHeaderClickItem and the result is not empty:
//   Residential:   1 OrderByPhone, 2 OrderByName
//   Organisations: 1 OrderByPhone, 2 OrderByOrganisation, 3 OrderByDepartment
// Any other column does nothing. Returns true when it ordered.
bool HandleColumnClick(int item, int column);
