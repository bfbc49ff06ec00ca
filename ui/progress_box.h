// The progress box: a modal box without caption that starts the search
// worker and stays up until the worker sends it IDC_SEARCH_FINISHED. It
// ignores Escape and Alt+F4, so no second search can start meanwhile.
#pragma once

// Runs the box (owner: the main window) for a search of the current
// directoryKind over the prepared searchQuery; returns when the worker has
// filled and ordered the result list.
void RunProgressBox();
