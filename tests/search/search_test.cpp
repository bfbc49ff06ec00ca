// The match of both directories and RunSearch over a small directory.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "search/match.h"
#include "search/result_rows.h"
#include "search/run_search.h"
#include "search/search_query.h"
#include "tests/search/recording_view.h"
#include "tests/search/search_town.h"

namespace {

// The four raw texts that SetQuery copies into searchQuery before preparing them.
struct Fields {
  const char* phone;
  const char* name;
  const char* detail;
  const char* address;
};

// directoryKind is set as well as passed because RecordsToSearch reads it, as the test below
// shows. strcpy needs each text to fit its mask; all the texts here are short.
void SetQuery(DirectoryKind kind, const Fields& f) {
  directoryKind = kind;
  std::strcpy(searchQuery.phoneMask, f.phone);
  std::strcpy(searchQuery.nameMask, f.name);
  std::strcpy(searchQuery.detailMask, f.detail);
  std::strcpy(searchQuery.addressMask, f.address);
  PrepareQuery(kind);
}

// The indices that match, in directory order.
template <typename Match>
std::vector<int> Matching(int count, Match match) {
  std::vector<int> found;
  for (int i = 0; i < count; ++i) {
    // Indices are passed as uint32_t, the record index type the match functions are called with
    // here; only the indices that match are collected, in ascending order.
    if (match(static_cast<uint32_t>(i))) found.push_back(i);
  }
  return found;
}

// SetUp loads search_town into directoryTables before every test. members_ is a fixture field, so
// what LoadTown stores in it lasts for the whole test. TearDown clears the result view so that a
// test's stack RecordingView is not left registered after it goes out of scope.
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::LoadTown(search_town::Town(), members_); }
  void TearDown() override { SetResultView(nullptr); }
  test_support::TownMembers members_;
};

struct MatchCase {
  Fields fields;
  std::vector<int> found;
};

// Expected indices follow the phone-sorted order in the comment, not file order. Because patterns
// are wrapped in '*', "ИВАНОВ" also finds ИВАНОВА, but "01234" finds nothing, since resident
// phones are matched without leading zeros.
TEST_F(SearchTest, MatchesResidentialRecords) {
  // Records by phone: 0 ЖУКОВ 77, 1 ИВАНОВ АА 1234, 2 ИВАНОВА 2345,
  // 3 ИВАНОВ ИИ 23456, 4 ПЕТРОВ 23456, 5 SMITH 50000, 6 ЁЛКИН 50000.
  const MatchCase cases[] = {
      {{"", "", "", ""}, {0, 1, 2, 3, 4, 5, 6}},
      {{"", "ИВАНОВ", "", ""}, {1, 2, 3}},
      {{"", "ИВАНОВ", "А.А.", ""}, {1, 2}},
      {{"", "ИВАНОВ", "И. И.", ""}, {3}},
      {{"", "ПЕТРОВ", "ИВ", ""}, {4}},
      {{"", "", "ИВ", ""}, {4}},
      {{"234", "", "", ""}, {1, 2, 3, 4}},
      {{"1234", "", "", ""}, {1}},
      {{"01234", "", "", ""}, {}},
      {{"2-34-56", "", "", ""}, {3, 4}},
      {{"?", "", "", ""}, {0, 1, 2, 3, 4, 5, 6}},
      {{"-", "", "", ""}, {0, 1, 2, 3, 4, 5, 6}},
      {{"", "*", "", ""}, {0, 1, 2, 3, 4, 5, 6}},
      {{"", "", "", "ЛЕНИНА, Д. 15"}, {3}},
      {{"", "", "", "ЛЕНИНА15А"}, {1}},
      {{"", "", "", "Д. 2"}, {4}},
      {{"", "", "", "???"}, {0, 1, 2, 3, 4, 5, 6}},  // "?" is a wildcard
      {{"", "", "", "КВ."}, {3}},          // house 0 hides ЖУКОВ's flat
      {{"", "", "Е", ""}, {0}},            // Ё.Е.: the е is only matched by е
      {{"", "ЕЛКИН", "", ""}, {}},         // ё (Ё) is not Е
      {{"", "иванов", "", ""}, {}},        // bytes are compared exactly
      {{"", "SMITH", "J", ""}, {5}},
      {{"5", "", "", "МИРА"}, {2, 5}},
  };
  // SetQuery runs again for every case because PrepareQuery overwrites the masks it prepared.
  for (const MatchCase& c : cases) {
    SetQuery(DirectoryKind::Residential, c.fields);
    EXPECT_EQ(Matching(directoryTables.residentialCount, MatchResidential), c.found)
        << c.fields.phone << "|" << c.fields.name << "|" << c.fields.detail << "|" << c.fields.address;
  }
}

// Here "01234" and "00099" find the entries with phones 1234 and 99, unlike among residents. A
// detail of "*" also finds entry 3, whose department is missing.
TEST_F(SearchTest, MatchesOrganisationEntries) {
  // Entries by phone: 0 АПТЕКА/ПРИЕМНАЯ 99, 1 АПТЕКА/БУХГАЛТЕРИЯ 1234,
  // 2 ЗАВОД/ПРИЕМНАЯ 23456, 3 ЗАВОД/(missing) 23456.
  const MatchCase cases[] = {
      {{"", "", "", ""}, {0, 1, 2, 3}},
      {{"01234", "", "", ""}, {1}},
      {{"00099", "", "", ""}, {0}},
      {{"2-34-56", "", "", ""}, {2, 3}},
      {{"", "ЗАВОД", "", ""}, {2, 3}},
      {{"", "", "ПРИЕМНАЯ", ""}, {0, 2}},
      {{"", "", "*", ""}, {0, 1, 2, 3}},
      {{"", "", "", "МОД. 4"}, {0, 1}},
      {{"", "", "", "КВ. 12"}, {2, 3}},
      {{"", "АПТЕКА", "БУХ", "МИРА"}, {1}},
  };
  for (const MatchCase& c : cases) {
    SetQuery(DirectoryKind::Organisations, c.fields);
    EXPECT_EQ(Matching(directoryTables.entryCount, MatchOrganisationEntry), c.found)
        << c.fields.phone << "|" << c.fields.name << "|" << c.fields.detail << "|" << c.fields.address;
  }
}

TEST_F(SearchTest, MissingOrganisationMatchesOnlyTheEmptyText) {
  directoryTables.entries[0].organisationId = 7;  // no such organisation
  SetQuery(DirectoryKind::Organisations, {"", "*", "", ""});
  EXPECT_TRUE(MatchOrganisationEntry(0));
  SetQuery(DirectoryKind::Organisations, {"", "?", "", ""});
  EXPECT_FALSE(MatchOrganisationEntry(0));
  SetQuery(DirectoryKind::Organisations, {"", "", "", "*"});
  EXPECT_TRUE(MatchOrganisationEntry(0));
  SetQuery(DirectoryKind::Organisations, {"", "", "", "???"});
  EXPECT_FALSE(MatchOrganisationEntry(0));
}

// RunSearch runs on its own thread and is joined before checking. resultRows.rows holds record
// indices ordered by name. The view is prepared with all 7 records, not the 3 matches; progress 0
// is reported once; each match is inserted in turn; then refresh and finish follow.
TEST_F(SearchTest, RunSearchInsertsEachMatchAndOrdersByName) {
  RecordingView view;
  SetResultView(&view);
  SetQuery(DirectoryKind::Residential, {"", "ИВАНОВ", "", ""});
  std::thread(RunSearch).join();
  ASSERT_EQ(resultRows.count, 3);
  // ИВАНОВА\x01АА ranks before ИВАНОВ\x01АА: at the seventh byte А is negative.
  EXPECT_EQ(std::vector<int>(resultRows.rows, resultRows.rows + 3), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"prepare 7", "progress 0", "insert 0", "insert 1", "insert 2",
                                                  "refresh", "finish"}));
}

// RecordsToSearch gives residentialCount (7) or entryCount (4) according to directoryKind alone.
TEST_F(SearchTest, RecordsToSearchFollowsTheDirectoryKind) {
  directoryKind = DirectoryKind::Residential;
  EXPECT_EQ(RecordsToSearch(), 7);
  directoryKind = DirectoryKind::Organisations;
  EXPECT_EQ(RecordsToSearch(), 4);
}

TEST_F(SearchTest, RunSearchOfOrganisationsOrdersByOrganisation) {
  RecordingView view;
  SetResultView(&view);
  SetQuery(DirectoryKind::Organisations, {"", "", "", ""});
  std::thread(RunSearch).join();
  ASSERT_EQ(resultRows.count, 4);
  std::vector<int> rows(resultRows.rows, resultRows.rows + 4);
  EXPECT_LT(std::max(rows[0], rows[1]), 2);  // АПТЕКА's two lines first
  EXPECT_EQ(view.calls.front(), "prepare 4");
  EXPECT_EQ(view.calls.back(), "finish");
}

// Presetting count to 5 shows that RunSearch resets it. With no records, no progress call is made:
// only prepare 0, refresh and finish.
TEST_F(SearchTest, RunSearchOverAnEmptyDirectoryFinishesAtOnce) {
  TownData town = test_support::SmallTown();
  test_support::LoadTown(town, members_);
  RecordingView view;
  SetResultView(&view);
  SetQuery(DirectoryKind::Residential, {"", "", "", ""});
  resultRows.count = 5;
  RunSearch();
  EXPECT_EQ(resultRows.count, 0);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"prepare 0", "refresh", "finish"}));
}

// 2100 residents report progress at 0, 1024 and 2048, so the step is 1024. 1025 lines report at 0,
// 512 and 1024, so the organisations' step is 512. In both cases progress is reported at each
// multiple of the step below the count.
TEST_F(SearchTest, ProgressEveryStepBelowTheCount) {
  TownData town = test_support::SmallTown();
  for (int i = 0; i < 2100; ++i) town.residents.push_back(test_support::Resident(i, "A", "B", test_support::Address(10, 0, 0)));
  for (int i = 0; i < 1025; ++i) town.lines.push_back(test_support::Line(i, 1, 1));
  town.organisations = {{1, "O", test_support::Address(10, 0, 0), ""}};
  test_support::LoadTown(town, members_);
  RecordingView view;
  SetResultView(&view);
  SetQuery(DirectoryKind::Residential, {"", "", "", ""});
  RunSearch();
  std::vector<std::string> progress;
  for (const std::string& call : view.calls) {
    if (call.rfind("progress", 0) == 0) progress.push_back(call);
  }
  EXPECT_EQ(progress, (std::vector<std::string>{"progress 0", "progress 1024", "progress 2048"}));
  EXPECT_EQ(resultRows.count, 2100);

  view.calls.clear();
  SetQuery(DirectoryKind::Organisations, {"", "", "", ""});
  RunSearch();
  progress.clear();
  for (const std::string& call : view.calls) {
    if (call.rfind("progress", 0) == 0) progress.push_back(call);
  }
  EXPECT_EQ(progress, (std::vector<std::string>{"progress 0", "progress 512", "progress 1024"}));
}

}  // namespace
