// The search itself: the body of the worker thread that the progress box
// starts. Tests every record of the directory of directoryKind against
// searchQuery (prepared by PrepareQuery), fills resultRows, inserts one item
// per match through the current ResultView, applies the default order and
// finishes the search through the view.
#pragma once

// Progress is reported every this many records (record 0 included).
constexpr int kResidentialProgressStep = 1024;
constexpr int kOrganisationProgressStep = 512;

// The variant of the current directoryKind.
void RunSearch();
// The number of records RunSearch tests: the residential records or the
// organisation entries, per directoryKind (the progress bar's range).
int RecordsToSearch();
// The two variants: residential records ordered by name, organisation
// entries ordered by organisation.
void RunResidentialSearch();
void RunOrganisationSearch();
