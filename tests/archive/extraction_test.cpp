// Member selection and the extraction driver.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive/archive_format.h"
#include "tests/archive/archive_test_support.h"

namespace {

using namespace archive_test;

// Each test gets a fresh folder with an empty "out" directory for extraction and the archive path
// "test.vmo" beside it.
class Extraction : public testing::Test {
 protected:
  void SetUp() override {
    folder = scratch::Fresh(testing::UnitTest::GetInstance()->current_test_info()->name());
    out = scratch::Join(folder, "out");
    platform::MakeDirectory(out.c_str());
    archive = scratch::Join(folder, "test.vmo");
  }
  // Converts the backslash-separated relative path to the platform's separators in place, so tests
  // can spell paths as the archive stores them.
  std::string Out(const std::string& relative) {
    std::string path = scratch::Join(out, relative);
    platform::ToNativePath(&path[0]);
    return path;
  }
  // Sorted so that comparisons do not depend on the order in which the directory is listed.
  std::vector<std::string> Listing(const std::string& relative = "") {
    std::vector<std::string> names = scratch::List(relative.empty() ? out : Out(relative));
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string folder, out, archive;
};

using Names = std::vector<std::string>;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Seven entries: two folders, a member inside both, a top-level member, and a three-member solid
// group whose members land in different folders, one of them empty.
std::vector<WriterGroup> Tree() {
  return {
      Single(Folder("a")),
      Single(Folder("a\\b")),
      Single(Member("a\\b\\c.txt", "deep")),
      Single(Member("top.sdb", "top member")),
      Solid({Member("a\\g1.sdb", "group one"), Member("g2.txt", ""), Member("a\\b\\g3.txt", "group three")}),
  };
}

TEST_F(Extraction, KeepPathsWritesTheTree) {
  Save(archive, Build(Tree()));
  std::string console;
  fatal::Outcome outcome = Extract(archive, out, {"*"}, true, true, &console);
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  // With paths kept, folders come from the stored names; "g2.txt" from the group lands at the top.
  EXPECT_EQ(Listing(), (Names{"a", "g2.txt", "top.sdb"}));
  EXPECT_EQ(Listing("a"), (Names{"b", "g1.sdb"}));
  EXPECT_EQ(Listing("a\\b"), (Names{"c.txt", "g3.txt"}));
  EXPECT_EQ(FileText(Out("a\\b\\c.txt")), "deep");
  EXPECT_EQ(FileText(Out("a\\g1.sdb")), "group one");
  EXPECT_EQ(FileText(Out("g2.txt")), "");
  EXPECT_EQ(FileText(Out("a\\b\\g3.txt")), "group three");
  EXPECT_EQ(console.substr(0, 17), "Decompressing...\n");
  // The name field is padded to 50 columns, so the 9-character "a\b\c.txt" is followed by 41
  // spaces; the search matches their first 40 and one more space.
  EXPECT_NE(console.find("\r -> a\\b\\c.txt" + std::string(40, ' ') + " "), std::string::npos);
  // The summary counts all 7 entries, the two folders included.
  EXPECT_TRUE(EndsWith(console, "g3.txt" + std::string(40, ' ') + " \nDecompressed 7 file(s) in ")) << console;
}

TEST_F(Extraction, WithoutPathsEverythingLandsInTheDirectory) {
  Save(archive, Build(Tree()));
  // Without paths every member goes into the output directory under the last part of its name, and
  // folder entries create nothing.
  ASSERT_FALSE(Extract(archive, out, {"*"}, true, false).exited);
  EXPECT_EQ(Listing(), (Names{"c.txt", "g1.sdb", "g2.txt", "g3.txt", "top.sdb"}));
  EXPECT_EQ(FileText(Out("g3.txt")), "group three");
}

TEST_F(Extraction, TestModeCreatesNothing) {
  Save(archive, Build(Tree()));
  std::string console;
  // The target does not exist: test mode reads and checks every member but creates neither the
  // directory nor any file.
  ASSERT_FALSE(Extract(archive, out + "\\missing", {"*"}, false, true, &console).exited);
  EXPECT_TRUE(Listing().empty());
  EXPECT_TRUE(EndsWith(console, " \nTested 7 file(s) in ")) << console;
}

// Patterns match the whole stored name, case-sensitively: "*" also matches backslashes ("*.sdb"
// takes "a\g1.sdb"), "?" matches one character, and "top" does not match "top.sdb".
TEST_F(Extraction, PatternsSelectByTheWholeNameCaseSensitively) {
  Save(archive, Build(Tree()));
  struct Case {
    std::vector<std::string> patterns;
    Names written;  // with keepPaths clear
  } cases[] = {
      {{"*.sdb"}, {"g1.sdb", "top.sdb"}},
      {{"*.SDB"}, {}},
      {{"top"}, {}},
      {{"a\\b\\*"}, {"c.txt", "g3.txt"}},
      {{"?2.txt", "top.sdb"}, {"g2.txt", "top.sdb"}},
      {{"a\\b\\g3.txt"}, {"g3.txt"}},  // only the last entry of its group
  };
  for (const Case& c : cases) {
    // The output is emptied before each case so that Listing shows only that case's files.
    scratch::RemoveTree(out);
    platform::MakeDirectory(out.c_str());
    std::string console;
    fatal::Outcome outcome = Extract(archive, out, c.patterns, true, false, &console);
    ASSERT_FALSE(outcome.exited) << outcome.message.text;
    EXPECT_EQ(Listing(), c.written) << c.patterns[0];
    // The summary reports 7 files however many the patterns select.
    EXPECT_NE(console.find("7 file(s)"), std::string::npos) << console;
  }
  // Left by the last case: only the group's last member was selected, and its contents still come
  // out whole.
  EXPECT_EQ(FileText(Out("g3.txt")), "group three");
}

TEST_F(Extraction, ListFilesNameFurtherListsAndSkipEmptyLines) {
  Save(archive, Build(Tree()));
  const std::string inner = scratch::Join(folder, "inner.lst");
  const std::string outer = scratch::Join(folder, "outer.lst");
  ASSERT_TRUE(scratch::WriteFile(inner, "\r\n\r\ntop.sdb\r\n"));
  // "@" names a list file with one pattern per line; "\n", "\r\n" and "\r" all end a line, empty
  // lines are skipped, and a line may name a further list.
  ASSERT_TRUE(scratch::WriteFile(outer, "g2.txt\n\n@" + inner + "\ra\\b\\c.txt"));
  ASSERT_FALSE(Extract(archive, out, {"@" + outer}, true, false).exited);
  EXPECT_EQ(Listing(), (Names{"c.txt", "g2.txt", "top.sdb"}));
}

TEST_F(Extraction, BadListFilesAreIoErrorsThatDeleteTheArchive) {
  const std::string selfNaming = scratch::Join(folder, "self.lst");
  ASSERT_TRUE(scratch::WriteFile(selfNaming, "@" + selfNaming + "\n"));
  const std::string longLine = scratch::Join(folder, "long.lst");
  // A 511-character line followed by a 512-character one.
  ASSERT_TRUE(scratch::WriteFile(longLine, std::string(511, '*') + "\n" + std::string(512, '*') + "\n"));
  // The archive is rebuilt each round because every failure here deletes it.
  for (const std::string& list : {scratch::Join(folder, "missing.lst"), selfNaming, longLine}) {
    Save(archive, Build(Tree()));
    fatal::Outcome outcome = Extract(archive, out, {"@" + list}, true, true);
    EXPECT_EQ(outcome.message.text, "I/O error") << list;
    EXPECT_FALSE(scratch::Exists(archive)) << list;
  }
  // A tool that reads the user's archives keeps them.
  Save(archive, Build(Tree()));
  // The setting outlives the call, so it is switched off again before later tests run.
  KeepArchiveOnFatalError(true);
  fatal::Outcome outcome = Extract(archive, out, {"@" + scratch::Join(folder, "missing.lst")}, true, true);
  KeepArchiveOnFatalError(false);
  EXPECT_EQ(outcome.message.text, "I/O error");
  EXPECT_TRUE(scratch::Exists(archive));
}

TEST_F(Extraction, CrcMismatchIsWrittenAndReported) {
  std::vector<WriterGroup> groups = {Single(Member("single.txt", "single data")),
                                     Solid({Member("s1", "solid one"), Member("s2", "solid two")})};
  std::vector<uint8_t> bytes = Build(groups);
  // Change one data byte of each group; the table stays intact.
  bytes[kHeaderSize] ^= 1;
  // The group starts after the 11 bytes of "single data"; 12 bytes into it lies index 3 of "solid
  // two", so 'i' turns into 'h' and "solid one" stays intact.
  bytes[kHeaderSize + 11 + 12] ^= 1;
  Save(archive, bytes);
  std::string console;
  fatal::Outcome outcome = Extract(archive, out, {"*"}, true, true, &console);
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  // Members that fail their CRC are still written, with the changed bytes.
  EXPECT_EQ(FileText(Out("single.txt")), "ringle data");
  EXPECT_EQ(FileText(Out("s2")), "solhd two");
  EXPECT_EQ(FileText(Out("s1")), "solid one");
  EXPECT_NE(console.find("\nSeveral CRC errors detected.\nDecompressed 3 file(s) in "), std::string::npos)
      << console;
  EXPECT_TRUE(ExtractionHadCrcErrors());
}

TEST_F(Extraction, AttributesAndTimes) {
  std::vector<WriterGroup> groups = {Single(Member("plain.txt", "plain", 0x20, 0x585D, 0x6DBD)),
                                     Single(Member("locked.txt", "locked", 0x21, 0x585D, 0x6DBD)),
                                     Solid({Member("g.txt", "in a group", 0x20, 0x3021, 0x0000)})};
  // A second member in the same solid group, with the same stamp as the first.
  groups.back().members.push_back(Member("h.txt", "other", 0x20, 0x3021, 0x0000));
  Save(archive, Build(groups));
  ASSERT_FALSE(Extract(archive, out, {"*"}, true, true).exited);

  platform::FileTime stamp{0}, got{0};
  ASSERT_TRUE(platform::DosDateTimeToFileTime(0x585D, 0x6DBD, &stamp));
  // The write time comes from the member's DOS date and time.
  ASSERT_TRUE(platform::GetFileWriteTime(Out("plain.txt").c_str(), &got));
  EXPECT_EQ(got.ticks, stamp.ticks);
  EXPECT_EQ(platform::GetAttributes(Out("plain.txt").c_str()) & platform::kAttributeReadOnly, 0u);

  // Read-only: the attribute is set, the time cannot be.
  EXPECT_NE(platform::GetAttributes(Out("locked.txt").c_str()) & platform::kAttributeReadOnly, 0u);
  ASSERT_TRUE(platform::GetFileWriteTime(Out("locked.txt").c_str(), &got));
  EXPECT_NE(got.ticks, stamp.ticks);
  EXPECT_EQ(FileText(Out("locked.txt")), "locked");

  ASSERT_TRUE(platform::DosDateTimeToFileTime(0x3021, 0x0000, &stamp));
  ASSERT_TRUE(platform::GetFileWriteTime(Out("h.txt").c_str(), &got));
  // The group's last member gets its stored time.
  EXPECT_EQ(got.ticks, stamp.ticks);
}

// Each name is refused with "I/O error" in both modes, after "fine.txt" before it was already
// written; nothing appears outside "out".
TEST_F(Extraction, UnsafeStoredNamesAreRefused) {
  const char* unsafe[] = {"..\\escape.txt", "a\\..\\..\\escape.txt", "\\rooted.txt", "/rooted.txt",
                          "C:\\drive.txt", "a/../../escape.txt", ".."};
  for (const char* name : unsafe) {
    Save(archive, Build({Single(Member("fine.txt", "fine")), Single(Member(name, "bad"))}));
    for (bool keepPaths : {true, false}) {
      scratch::RemoveTree(out);
      platform::MakeDirectory(out.c_str());
      fatal::Outcome outcome = Extract(archive, out, {"*"}, true, keepPaths);
      EXPECT_EQ(outcome.message.text, "I/O error") << name;
      EXPECT_EQ(Listing(), (Names{"fine.txt"})) << name;
      // The scratch folder still holds only "out" and the archive.
      EXPECT_EQ(scratch::List(folder).size(), 2u) << name;  // out and the archive
    }
    // Testing writes nothing, so it reads such archives.
    EXPECT_FALSE(Extract(archive, out, {"*"}, false, true).exited) << name;
  }
  // ".." inside a longer component is accepted; only a whole ".." component, a leading separator
  // or a drive prefix is refused in the cases above.
  EXPECT_TRUE(IsSafeStoredName("a\\b..c\\..d"));
}

TEST_F(Extraction, PathsBeyondTheBufferAreRefused) {
  // A 600-character name makes an output path too long to build; it is refused before anything is
  // written.
  std::string longName(600, 'n');
  Save(archive, Build({Single(Member(longName, "x"))}));
  fatal::Outcome outcome = Extract(archive, out, {"*"}, true, true);
  EXPECT_EQ(outcome.message.text, "I/O error");
  EXPECT_TRUE(Listing().empty());
}

TEST_F(Extraction, GroupSlicesBeyondTheGroupAreDamage) {
  std::vector<uint8_t> bytes = Build({Solid({Member("s1", "one"), Member("s2", "two")})});
  // Move s2 beyond the group's 6 bytes and fix the table CRC.
  const size_t table = kHeaderSize + ReadLittleEndian32(bytes.data() + kHeaderTableOffsetOffset) + 4;
  const size_t second = table + kEntryRecordSize + 2;
  WriteBigEndian32(bytes.data() + second + kEntryPositionOffset, 5);
  // The table CRC is recomputed so that the table check passes and the slice check is the one that
  // fails.
  WriteLittleEndian32(bytes.data() + table - 4, Crc32(bytes.data() + table, bytes.size() - table));
  Save(archive, bytes);
  EXPECT_EQ(Extract(archive, out, {"s2"}, true, true).message.text, "Header damage encountered!");

  // A stored group longer than the file is not even allocated.
  WriteBigEndian32(bytes.data() + table + kEntryPackedSizeOffset, 0xFFFFFF00u);
  WriteLittleEndian32(bytes.data() + table - 4, Crc32(bytes.data() + table, bytes.size() - table));
  Save(archive, bytes);
  EXPECT_EQ(Extract(archive, out, {"s2"}, true, true).message.text, "I/O error");
}

TEST_F(Extraction, NameField) {
  struct Case {
    std::string name, field;
  } cases[] = {
      {"org.sdb", "org.sdb" + std::string(43, ' ')},
      {std::string(50, 'x'), std::string(50, 'x')},
      {std::string(10, 'a') + std::string(47, 'b'), "..." + std::string(47, 'b')},
      // Code page 1251 А, п, р, я, Ё become code page 866 places; Ё stays.
      {"\xC0\xEF\xF0\xFF\xA8", "\x80\xAF\xE0\xEF\xA8" + std::string(45, ' ')},
  };
  for (const Case& c : cases) {
    // One byte more than the field for the terminating zero.
    char field[kNameFieldColumns + 1];
    FormatNameField(field, c.name.c_str());
    EXPECT_EQ(std::string(field), c.field);
  }
}

TEST_F(Extraction, MakeParentDirectories) {
  std::string path = out + "\\x\\y\\z\\file.txt";
  const std::string before = path;
  // Creates each folder on the path except the last part and returns 0; the path is edited in
  // place and restored afterwards.
  EXPECT_EQ(MakeParentDirectories(&path[0]), 0);
  EXPECT_EQ(path, before);
  EXPECT_TRUE(platform::IsDirectory(Out("x\\y\\z").c_str()));
  EXPECT_FALSE(scratch::Exists(Out("x\\y\\z\\file.txt")));
  ASSERT_TRUE(scratch::WriteFile(Out("blocker"), "file"));
  std::string blocked = out + "\\blocker\\inner\\file.txt";
  // A regular file in place of a folder makes it return 1.
  EXPECT_EQ(MakeParentDirectories(&blocked[0]), 1);
  std::string empty;
  // An empty path gives 0 and creates nothing.
  EXPECT_EQ(MakeParentDirectories(&empty[0]), 0);
}

}  // namespace
