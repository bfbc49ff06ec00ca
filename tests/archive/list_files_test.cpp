// Selection list files: each is read once however often it is named, so
// nested lists cannot multiply into more patterns than memory holds; a
// folder is no list.
#include <gtest/gtest.h>

#include "tests/archive/archive_test_support.h"

namespace {

using namespace archive_test;

class ListFiles : public testing::Test {
 protected:
  void SetUp() override {
    folder = scratch::Fresh(testing::UnitTest::GetInstance()->current_test_info()->name());
    archive = scratch::Join(folder, "test.vmo");
    Save(archive, Build({Single(Member("p7", "seven")), Single(Member("q", "q"))}));
    KeepArchiveOnFatalError(true);
  }
  void TearDown() override { KeepArchiveOnFatalError(false); }

  // Opens the archive and adds the patterns; the outcome, and the count of
  // patterns in `count`.
  fatal::Outcome Select(const std::vector<std::string>& patterns, size_t* count) {
    fatal::Outcome outcome = fatal::Run([&] {
      OpenArchive(archive.c_str());
      for (const std::string& pattern : patterns) AddSelectionPattern(pattern.c_str());
      *count = SelectionPatternCount();
    });
    CleanUp();
    return outcome;
  }

  std::string folder, archive;
};

std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

TEST_F(ListFiles, NestedListsAreReadOnce) {
  // top names mid 1000 times, mid names leaf 1000 times (under two
  // spellings), leaf holds 1000 patterns: 10^9 patterns if each naming were
  // read, 1000 as each file is read once.
  const std::string leaf = scratch::Join(folder, "leaf.lst");
  const std::string mid = scratch::Join(folder, "mid.lst");
  const std::string top = scratch::Join(folder, "top.lst");
  std::string patterns;
  for (int i = 0; i < 1000; ++i) patterns += "p" + std::to_string(i) + "\n";
  ASSERT_TRUE(scratch::WriteFile(leaf, patterns));
  const std::string otherSpelling = scratch::Join(scratch::Join(folder, "."), "leaf.lst");
  ASSERT_TRUE(scratch::WriteFile(mid, Lines("@" + leaf, 500) + Lines("@" + otherSpelling, 500)));
  ASSERT_TRUE(scratch::WriteFile(top, Lines("@" + mid, 1000)));
  size_t count = 0;
  fatal::Outcome outcome = Select({"@" + top, "@" + mid, "@" + top}, &count);
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  EXPECT_EQ(count, 1000u);

  // The patterns select as before.
  const std::string out = scratch::Join(folder, "out");
  platform::MakeDirectory(out.c_str());
  ASSERT_FALSE(Extract(archive, out, {"@" + top}, true, true).exited);
  EXPECT_EQ(scratch::List(out), std::vector<std::string>{"p7"});
}

TEST_F(ListFiles, AFolderIsNoList) {
  size_t count = 0;
  fatal::Outcome outcome = Select({"@" + folder}, &count);
  EXPECT_EQ(outcome.message.text, "I/O error");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_TRUE(scratch::Exists(archive));
}

}  // namespace
