// Orderings of the result rows and the column-click table.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "search/column_click.h"
#include "search/orderings.h"
#include "search/result_rows.h"
#include "search/search_query.h"
#include "tests/search/recording_view.h"
#include "tests/search/search_town.h"

namespace {

// Rows copies the global result list, so tests can compare it as a vector.
std::vector<int> Rows() { return std::vector<int>(resultRows.rows, resultRows.rows + resultRows.count); }

// SetRows overwrites the leading slots and the count, and leaves later slots untouched.
void SetRows(std::vector<int> rows) {
  for (size_t i = 0; i < rows.size(); ++i) resultRows.rows[i] = static_cast<uint16_t>(rows[i]);
  resultRows.count = static_cast<uint16_t>(rows.size());
}

class OrderingTest : public ::testing::Test {
 protected:
  // Each test gets a recording view, so the refresh calls an ordering makes can be checked.
  void SetUp() override {
    test_support::LoadTown(search_town::Town(), members_);
    SetResultView(&view_);
  }
  // The view is detached so no later test can reach this fixture's view after it is gone.
  void TearDown() override { SetResultView(nullptr); }
  test_support::TownMembers members_;
  RecordingView view_;
};

// Residents by phone: 0 ЖУКОВ 77, 1 ИВАНОВ АА 1234, 2 ИВАНОВА АА 2345,
// 3 ИВАНОВ ИИ 23456, 4 ПЕТРОВ 23456, 5 SMITH 50000, 6 ЁЛКИН 50000.
TEST_F(OrderingTest, NamesOrderBySignedBytes) {
  directoryKind = DirectoryKind::Residential;
  // Ё (0xA8) before Ж; ИВАНОВА\x01АА before ИВАНОВ\x01АА; the Latin SMITH last.
  const std::vector<int> expected = {6, 0, 2, 1, 3, 4, 5};
  // Since every name differs, the result must not depend on the starting order, and three starts
  // check that.
  const std::vector<std::vector<int>> starts = {{0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {3, 5, 1, 0, 6, 2, 4}};
  for (const auto& start : starts) {
    SetRows(start);
    OrderByName();
    EXPECT_EQ(Rows(), expected);
  }
  // An ordering ends by asking the view to refresh.
  EXPECT_EQ(view_.calls.back(), "refresh");
}

TEST_F(OrderingTest, PhonesOrderAscendingSharedNumbersTogether) {
  directoryKind = DirectoryKind::Residential;
  SetRows({6, 5, 4, 3, 2, 1, 0});
  OrderByPhone();
  std::vector<int> rows = Rows();
  // The three distinct smallest phones come first in a fixed order.
  EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + 3), (std::vector<int>{0, 1, 2}));
  // Residents 3 and 4 share a phone, so only their pair of places is fixed and not the order
  // inside it.
  EXPECT_EQ(std::min(rows[3], rows[4]), 3);
  EXPECT_EQ(std::max(rows[3], rows[4]), 4);
  // Residents 5 and 6 also share a phone, so only the smaller index is checked.
  EXPECT_EQ(std::min(rows[5], rows[6]), 5);
}

// Entries by phone: 0 АПТЕКА/ПРИЕМНАЯ 99, 1 АПТЕКА/БУХГАЛТЕРИЯ 1234,
// 2 ЗАВОД/ПРИЕМНАЯ 23456, 3 ЗАВОД/(missing) 23456.
TEST_F(OrderingTest, MissingDepartmentsComeLast) {
  directoryKind = DirectoryKind::Organisations;
  for (const auto& start : std::vector<std::vector<int>>{{3, 2, 1, 0}, {0, 1, 2, 3}, {1, 3, 0, 2}}) {
    SetRows(start);
    OrderByDepartment();
    std::vector<int> rows = Rows();
    // Entry 1 comes first because its department is present and ranks lowest.
    EXPECT_EQ(rows[0], 1);
    // Entry 3 has no department and is last from each of the three starts.
    EXPECT_EQ(rows[3], 3);
  }
}

TEST_F(OrderingTest, SeveralMissingDepartmentsAndOrganisationsRankLast) {
  directoryKind = DirectoryKind::Organisations;
  // Department 100 does not exist, so entries 0 and 3 both lack a department.
  directoryTables.entries[0].departmentId = 100;  // also missing
  directoryTables.entries[2].organisationId = 7;  // organisation missing
  SetRows({0, 1, 2, 3});
  OrderByDepartment();
  // With two departments missing, the two present ones lead: entry 1, then entry 2.
  EXPECT_EQ(Rows()[0], 1);
  EXPECT_EQ(Rows()[1], 2);
  SetRows({2, 3, 1, 0});
  OrderByOrganisation();
  std::vector<int> rows = Rows();
  // The entry whose organisation is missing ranks last.
  EXPECT_EQ(rows[3], 2);
  EXPECT_EQ(std::max(rows[0], rows[1]), 1);  // АПТЕКА, АПТЕКА, ЗАВОД, missing
}

TEST_F(OrderingTest, ColumnClickTable) {
  struct ClickCase {
    DirectoryKind kind;
    int column;
    bool orders;
  };
  // Residential columns 1 and 2 and organisation columns 1 to 3 order; every other column,
  // including -1, does not.
  const ClickCase cases[] = {
      {DirectoryKind::Residential, 0, false},   {DirectoryKind::Residential, 1, true},
      {DirectoryKind::Residential, 2, true},    {DirectoryKind::Residential, 3, false},
      {DirectoryKind::Residential, 4, false},   {DirectoryKind::Organisations, 0, false},
      {DirectoryKind::Organisations, 1, true},  {DirectoryKind::Organisations, 2, true},
      {DirectoryKind::Organisations, 3, true},  {DirectoryKind::Organisations, 4, false},
      {DirectoryKind::Organisations, 5, false}, {DirectoryKind::Organisations, -1, false},
  };
  for (const ClickCase& c : cases) {
    directoryKind = c.kind;
    SetRows({3, 2, 1, 0});
    view_.calls.clear();
    EXPECT_EQ(HandleColumnClick(kHeaderClickItem, c.column), c.orders) << c.column;
    // A click that orders makes exactly one view call, and one that does not makes none.
    EXPECT_EQ(view_.calls.size(), c.orders ? 1u : 0u);
    if (!c.orders) {
      // A click that does not order leaves the rows as they were.
      EXPECT_EQ(Rows(), (std::vector<int>{3, 2, 1, 0}));
    }
  }
  // Only a header click (item -1) orders.
  directoryKind = DirectoryKind::Residential;
  // Item 0 is a row, not the header, so the click is ignored.
  EXPECT_FALSE(HandleColumnClick(0, 1));
  // An empty result: nothing happens.
  resultRows.count = 0;
  view_.calls.clear();
  EXPECT_FALSE(HandleColumnClick(kHeaderClickItem, 1));
  EXPECT_TRUE(view_.calls.empty());
}

TEST_F(OrderingTest, ClickingTheSameHeaderTwiceStaysAscending) {
  directoryKind = DirectoryKind::Residential;
  SetRows({0, 1, 2, 3, 4, 5, 6});
  HandleColumnClick(kHeaderClickItem, 2);
  std::vector<int> first = Rows();
  // A second click on the same header sorts ascending again and does not reverse.
  HandleColumnClick(kHeaderClickItem, 2);
  EXPECT_EQ(Rows(), first);  // all names differ: the same order again
  EXPECT_EQ(first, (std::vector<int>{6, 0, 2, 1, 3, 4, 5}));
}

// Equal keys end in the order the pivots decide: the same generator state
// gives the same order every time.
TEST_F(OrderingTest, EqualKeysAreOrderedDeterministically) {
  TownData town = test_support::SmallTown();
  for (int i = 0; i < 500; ++i) {
    // 500 residents with phones 0 to 6 and two surnames with the same initials give long runs of
    // equal keys.
    town.residents.push_back(test_support::Resident(static_cast<uint32_t>(i % 7), i % 3 ? "ИВАНОВ" : "ПЕТРОВ", "АА",
                                                    test_support::Address(10, 0, 0)));
  }
  test_support::LoadTown(town, members_);
  directoryKind = DirectoryKind::Residential;
  // Each call sorts on a new thread, so the generator begins from the same state and two runs must
  // match.
  auto orderOnFreshThread = [](void (*ordering)()) {
    std::vector<int> rows;
    std::thread([&] {
      for (int i = 0; i < 500; ++i) resultRows.rows[i] = static_cast<uint16_t>(i);
      resultRows.count = 500;
      ordering();
      rows = Rows();
    }).join();
    return rows;
  };
  for (auto ordering : {OrderByName, OrderByPhone}) {
    std::vector<int> first = orderOnFreshThread(ordering);
    EXPECT_EQ(orderOnFreshThread(ordering), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Whatever the order of equal keys, the result holds each row exactly once.
    for (int i = 0; i < 500; ++i) EXPECT_EQ(sorted[i], i);  // a permutation
  }
  // Keys ascend.
  std::vector<int> byPhone = orderOnFreshThread(OrderByPhone);
  // Adjacent phones never decrease.
  for (int i = 1; i < 500; ++i) {
    EXPECT_LE(directoryTables.residential[byPhone[i - 1]].phone, directoryTables.residential[byPhone[i]].phone);
  }
}

TEST_F(OrderingTest, SortsByHandForTinyInputs) {
  directoryKind = DirectoryKind::Residential;
  // Zero rows and one row are handled with no sort work and no change.
  SetRows({});
  OrderByName();
  OrderByPhone();
  EXPECT_TRUE(Rows().empty());
  SetRows({4});
  OrderByName();
  EXPECT_EQ(Rows(), (std::vector<int>{4}));
}

// The exact permutations for a fresh thread's generator (state 1), worked
// out with a separate model of the two sorts: equal keys, shared phones and
// missing departments.
class PinnedOrderTest : public ::testing::Test {
 protected:
  // Twelve residents with many repeated names and phones, and ten organisation lines, give inputs
  // full of ties for the pinned results below.
  void SetUp() override {
    using test_support::Address;
    using test_support::Resident;
    TownData town = test_support::SmallTown();
    const struct {
      uint32_t phone;
      const char* surname;
      const char* initials;
    } people[] = {{5, "ИВАНОВ", "АА"}, {3, "ПЕТРОВ", "ИИ"}, {5, "ИВАНОВ", "АА"}, {5, "ИВАНОВА", "АА"},
                  {1, "ИВАНОВ", "АА"}, {3, "ПЕТРОВ", "ИИ"}, {5, "SMITH", "JJ"},  {2, "ИВАНОВ", "АА"},
                  {5, "ПЕТРОВ", "ИИ"}, {3, "ИВАНОВ", "АБ"}, {1, "ИВАНОВ", "АА"}, {5, "ИВАНОВ", "АА"}};
    for (const auto& p : people) town.residents.push_back(Resident(p.phone, p.surname, p.initials, Address(10, 0, 0)));
    // Departments by line: П, none, А, none, П, А, none, ПП, А, П.
    town.organisations = {{1, "О", Address(10, 0, 0), ""}};
    town.departments = {{1, "П", ""}, {2, "А", ""}, {3, "ПП", ""}};
    const uint32_t departments[] = {1, 9, 2, 9, 1, 2, 9, 3, 2, 1};
    for (uint32_t i = 0; i < 10; ++i) town.lines.push_back(test_support::Line(i, 1, departments[i]));
    test_support::LoadTown(town, members_);
  }

  // Runs the orderings one after another on a new thread, from the rows in
  // index order.
  std::vector<int> OnFreshThread(DirectoryKind kind, int count, std::vector<void (*)()> orderings) {
    std::vector<int> rows;
    std::thread([&] {
      directoryKind = kind;
      for (int i = 0; i < count; ++i) resultRows.rows[i] = static_cast<uint16_t>(i);
      resultRows.count = static_cast<uint16_t>(count);
      for (auto ordering : orderings) ordering();
      rows = Rows();
    }).join();
    return rows;
  }
  test_support::TownMembers members_;
};

TEST_F(PinnedOrderTest, PhoneSort) {
  EXPECT_EQ(OnFreshThread(DirectoryKind::Residential, 12, {OrderByPhone}),
            (std::vector<int>{0, 1, 2, 5, 3, 4, 8, 7, 9, 6, 11, 10}));
}

TEST_F(PinnedOrderTest, MultikeySortOfNames) {
  EXPECT_EQ(OnFreshThread(DirectoryKind::Residential, 12, {OrderByName}),
            (std::vector<int>{8, 6, 2, 0, 1, 11, 7, 5, 10, 4, 3, 9}));
}

TEST_F(PinnedOrderTest, ClicksContinueOneGeneratorSequence) {
  // The three orderings share one thread, so the second sort of names starts from a later
  // generator state and gives a different order than a fresh sort of names.
  EXPECT_EQ(OnFreshThread(DirectoryKind::Residential, 12, {OrderByName, OrderByPhone, OrderByName}),
            (std::vector<int>{8, 7, 6, 2, 11, 1, 0, 5, 10, 4, 3, 9}));
}

TEST_F(PinnedOrderTest, MultikeySortOfDepartmentsWithMissingOnes) {
  // ПП ranks before П: its second byte is negative, П's terminator is 0.
  EXPECT_EQ(OnFreshThread(DirectoryKind::Organisations, 10, {OrderByDepartment}),
            (std::vector<int>{2, 5, 8, 7, 4, 9, 0, 1, 6, 3}));
}

}  // namespace
