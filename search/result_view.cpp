/*
 * Keeps the current ResultView pointer; the setter and getter only copy it.
 */
#include "search/result_view.h"

namespace {
ResultView* currentView = nullptr;
}  // namespace

void SetResultView(ResultView* view) { currentView = view; }
ResultView* CurrentResultView() { return currentView; }
