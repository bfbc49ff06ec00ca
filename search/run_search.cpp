/*
 * Runs a full search: it tests each record in index order, stores the matches in resultRows,
 * applies the default ordering, and then finishes through the view. View() falls back to a
 * SilentView whose methods do nothing, so the search also runs when no view is set. The ordering
 * runs before FinishSearch, so its refresh reaches the view while the progress box is still open.
 */
#include "search/run_search.h"

#include "directory/directory_tables.h"
#include "search/match.h"
#include "search/orderings.h"
#include "search/result_rows.h"
#include "search/result_view.h"
#include "search/search_query.h"

namespace {

class SilentView : public ResultView {
 public:
  void PrepareItems(int) override {}
  void InsertItem(int) override {}
  void SetProgress(int) override {}
  void FinishSearch() override {}
  void Refresh() override {}
};

// The static fallback lives for the whole program, so the reference returned never dangles.
ResultView& View() {
  static SilentView silent;
  ResultView* view = CurrentResultView();
  return view != nullptr ? *view : silent;
}

template <typename Match>
void CollectMatches(int count, int progressStep, Match match) {
  ResultView& view = View();
  view.PrepareItems(count);
  // Cleared before the loop so that a new search replaces the previous result instead of adding to
  // it.
  resultRows.count = 0;
  for (int i = 0; i < count; ++i) {
    if (match(static_cast<uint32_t>(i))) {
      // The index is stored and the count raised before InsertItem, so the view never sees a row
      // whose slot is unset.
      resultRows.rows[resultRows.count] = static_cast<uint16_t>(i);
      ++resultRows.count;
      view.InsertItem(resultRows.count - 1);
    }
    // Record 0 reports too: with step 1024, positions 0, 1024, 2048 and so on are sent.
    if (i % progressStep == 0) view.SetProgress(i);
  }
}

}  // namespace

void RunResidentialSearch() {
  CollectMatches(directoryTables.residentialCount, kResidentialProgressStep, MatchResidential);
  // Ordering by name happens here, after all matches are in, and it repaints through the same
  // view.
  OrderByName();
  View().FinishSearch();
}

void RunOrganisationSearch() {
  CollectMatches(directoryTables.entryCount, kOrganisationProgressStep, MatchOrganisationEntry);
  OrderByOrganisation();
  View().FinishSearch();
}

void RunSearch() {
  if (directoryKind == DirectoryKind::Residential) {
    RunResidentialSearch();
  } else {
    RunOrganisationSearch();
  }
}

int RecordsToSearch() {
  return directoryKind == DirectoryKind::Residential ? directoryTables.residentialCount
                                                     : directoryTables.entryCount;
}
