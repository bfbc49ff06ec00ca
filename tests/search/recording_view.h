// A ResultView that records every call, for the search and ordering tests.
#pragma once

#include <string>
#include <vector>

#include "search/result_view.h"

struct RecordingView : ResultView {
  std::vector<std::string> calls;
  void PrepareItems(int count) override { calls.push_back("prepare " + std::to_string(count)); }
  void InsertItem(int index) override { calls.push_back("insert " + std::to_string(index)); }
  void SetProgress(int position) override { calls.push_back("progress " + std::to_string(position)); }
  void FinishSearch() override { calls.push_back("finish"); }
  void Refresh() override { calls.push_back("refresh"); }
};
