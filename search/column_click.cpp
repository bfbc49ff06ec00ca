/*
 * Turns a header click on the result list into one of the orderings. Two tables, one per directory
 * and indexed by column, hold the ordering for each column, and nullptr marks a column that cannot
 * be ordered. The click is dropped unless it is a header click, the result is not empty and the
 * column is in range.
 */
#include "search/column_click.h"

#include "search/columns.h"
#include "search/orderings.h"
#include "search/result_rows.h"
#include "search/search_query.h"

namespace {

using Ordering = void (*)();

// The ordering of each column, or nullptr for a column that does nothing.
constexpr Ordering kResidentialOrderings[kResidentialColumnCount] = {nullptr, OrderByPhone, OrderByName, nullptr};
constexpr Ordering kOrganisationOrderings[kOrganisationColumnCount] = {nullptr, OrderByPhone, OrderByOrganisation,
                                                                       OrderByDepartment, nullptr};

}  // namespace

bool HandleColumnClick(int item, int column) {
  // The column is checked against both bounds before it indexes a table.
  if (item != kHeaderClickItem || resultRows.count == 0 || column < 0) return false;
  bool residential = directoryKind == DirectoryKind::Residential;
  int columnCount = residential ? kResidentialColumnCount : kOrganisationColumnCount;
  if (column >= columnCount) return false;
  // The tables have exactly kResidentialColumnCount and kOrganisationColumnCount slots, so the
  // range check above keeps this read in bounds.
  Ordering ordering = residential ? kResidentialOrderings[column] : kOrganisationOrderings[column];
  if (ordering == nullptr) return false;
  ordering();
  return true;
}
