// Files and folders gathered from disk, written as an archive and
// extracted again come back with their names, contents, attributes and
// times (the path `vemo a` and `vemo x` take).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/archive/archive_test_support.h"
#include "tools/writer/file_tree.h"

namespace {

using namespace archive_test;

// State of one path in a tree, compared between the source and the extracted copy; directories
// keep empty contents and zero ticks.
struct Node {
  std::string contents;  // files only
  bool directory = false;
  bool readOnly = false;
  uint64_t ticks = 0;  // files only
};

// Everything below `root`, by relative path with backslashes.
void Snapshot(const std::string& root, const std::string& relative, std::map<std::string, Node>& nodes) {
  // An empty relative path stands for the root itself, so the first call lists `root` and deeper
  // calls list the subfolder below it.
  const std::string path = relative.empty() ? root : root + platform::kPathSeparator + relative;
  for (const std::string& name : scratch::List(path)) {
    // Keys always join with a backslash, whatever the native separator, so the source and
    // extracted snapshots key the same entry identically, e.g. the nested folder of the Cyrillic
    // folder.
    const std::string childRelative = relative.empty() ? name : relative + "\\" + name;
    const std::string child = path + platform::kPathSeparator + name;
    Node node;
    const uint32_t attributes = platform::GetAttributes(child.c_str());
    node.directory = (attributes & platform::kAttributeDirectory) != 0;
    node.readOnly = (attributes & platform::kAttributeReadOnly) != 0;
    if (node.directory) {
      // A folder's children are recorded before the folder itself, which keeps only its flags.
      Snapshot(root, childRelative, nodes);
    } else {
      EXPECT_TRUE(scratch::ReadFile(child, node.contents));
      platform::FileTime time;
      EXPECT_TRUE(platform::GetFileWriteTime(child.c_str(), &time));
      node.ticks = time.ticks;
    }
    // Every file and folder gets its own entry, so the tree from SetUp gives seven entries: three
    // folders and four files.
    nodes[childRelative] = node;
  }
}

// SetUp builds the source tree that both round-trip tests archive: nested folders with code-page
// names, an empty folder, a large file, an empty file and a read-only file, each file with a fixed
// write time.
class RoundTrip : public testing::Test {
 protected:
  void SetUp() override {
    folder = scratch::Fresh(testing::UnitTest::GetInstance()->current_test_info()->name());
    source = scratch::Join(folder, "source");
    platform::MakeDirectory(source.c_str());
    // Names in code page 1251: "Папка", "вложенная", "файл.txt", "пустой".
    const std::string papka = "\xCF\xE0\xEF\xEA\xE0", nested = "\xE2\xEB\xEE\xE6\xE5\xED\xED\xE0\xFF";
    const std::string file = "\xF4\xE0\xE9\xEB.txt", empty = "\xEF\xF3\xF1\xF2\xEE\xE9";
    MakeFolder(papka);
    MakeFolder(papka + sep + nested);
    MakeFolder("empty folder");
    std::string big;
    // A byte sequence that does not repeat in short runs: i = 1 gives 7919 >> 5 = 247, and i = 2
    // gives 15838 >> 5 = 494, kept as its low byte 238.
    for (uint32_t i = 0; i < 600000; ++i) big += static_cast<char>((i * 7919u) >> 5);
    MakeFile(papka + sep + nested + sep + "big.bin", big, 0x4C85, 0x8ABC);  // 2018-04-05 17:21:56
    MakeFile(papka + sep + file, "\xEF\xF0\xE8\xE2\xE5\xF2\r\n", 0x585D, 0x6DBD);
    MakeFile(empty, "", 0x3021, 0x0000);
    MakeFile("locked.txt", "read only", 0x585D, 0x6DBD);
    // Read-only is set only after MakeFile has written the contents and time, so those writes act
    // on a writable file.
    platform::SetAttributes(Source("locked.txt").c_str(), platform::kAttributeReadOnly | platform::kAttributeArchive);
  }
  std::string Source(const std::string& relative) { return source + sep + relative; }
  void MakeFolder(const std::string& relative) { ASSERT_TRUE(platform::MakeDirectory(Source(relative).c_str())); }
  // Writes the contents, turns the packed date and time into a file time and stamps the file; any
  // failed step ends SetUp.
  void MakeFile(const std::string& relative, const std::string& contents, uint16_t date, uint16_t time) {
    ASSERT_TRUE(scratch::WriteFile(Source(relative), contents));
    platform::FileTime stamp;
    ASSERT_TRUE(platform::DosDateTimeToFileTime(date, time, &stamp));
    ASSERT_TRUE(platform::SetFileTimes(Source(relative).c_str(), stamp));
  }
  // Native separator for paths on disk, unlike the backslash used in snapshot keys.
  const char sep = platform::kPathSeparator;
  std::string folder, source;
};

TEST_F(RoundTrip, TreeWithStoredPaths) {
  std::vector<WriterGroup> groups;
  std::string error;
  // Gathering "." takes the whole source tree, with paths relative to `source`.
  ASSERT_TRUE(GatherTree(source, {"."}, groups, error)) << error;
  const std::string archive = scratch::Join(folder, "tree.vmo");
  ASSERT_TRUE(WriteArchiveFile(archive, groups, ArchiveOptions(), error)) << error;

  const std::string out = scratch::Join(folder, "out");
  std::string console;
  // A test pass writes nothing; its console must report seven entries.
  fatal::Outcome outcome = Extract(archive, out, {"*"}, false, true, &console);
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  EXPECT_NE(console.find("Tested 7 file(s)"), std::string::npos) << console;
  EXPECT_FALSE(ExtractionHadCrcErrors());

  // The real extraction, with paths kept, into the same target.
  outcome = Extract(archive, out, {"*"}, true, true);
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  std::map<std::string, Node> before, after;
  Snapshot(source, "", before);
  Snapshot(out, "", after);
  ASSERT_EQ(before.size(), 7u);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, node] : before) {
    ASSERT_EQ(after.count(name), 1u) << name;
    // Safe to index, since the line above asserted that the key exists.
    const Node& copy = after[name];
    EXPECT_EQ(copy.directory, node.directory) << name;
    EXPECT_EQ(copy.readOnly, node.readOnly) << name;
    EXPECT_EQ(copy.contents, node.contents) << name;
    // A read-only member keeps the time of its writing.
    if (!node.directory && !node.readOnly) {
      EXPECT_EQ(copy.ticks, node.ticks) << name;
    }
  }
  scratch::RemoveTree(out);
}

TEST_F(RoundTrip, WithoutPathsAndWithPatterns) {
  std::vector<WriterGroup> groups;
  std::string error;
  // Only the Cyrillic folder and locked.txt are gathered; extracting without paths and with
  // "*.txt" flattens the folders and leaves out big.bin, so two names remain.
  ASSERT_TRUE(GatherTree(source, {"\xCF\xE0\xEF\xEA\xE0", "locked.txt"}, groups, error)) << error;
  const std::string archive = scratch::Join(folder, "flat.vmo");
  ASSERT_TRUE(WriteArchiveFile(archive, groups, ArchiveOptions(), error)) << error;
  const std::string out = scratch::Join(folder, "flat");
  ASSERT_FALSE(Extract(archive, out, {"*.txt"}, true, false).exited);
  std::vector<std::string> names = scratch::List(out);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"locked.txt", "\xF4\xE0\xE9\xEB.txt"}));
  scratch::RemoveTree(out);
}

TEST_F(RoundTrip, RefusesPathsOutsideTheBase) {
  std::vector<WriterGroup> groups;
  std::string error;
  // Each path climbs above `source` or is absolute, and gathering must refuse it.
  for (const char* path : {"..", "../x", "a/../../b", "/abs"}) {
    EXPECT_FALSE(GatherTree(source, {path}, groups, error)) << path;
  }
  // A path that does not exist also makes gathering fail.
  EXPECT_FALSE(GatherTree(source, {"missing"}, groups, error));
}

}  // namespace
