// The archive container: CRC, messages, opening, the signature scan, the
// header and the file table.
#include <gtest/gtest.h>

#include <cstring>
#ifdef _WIN32
#include <direct.h>
#define chdir _chdir
#else
#include <unistd.h>
#endif

#include "archive/archive_format.h"
#include "base/archive_crc.h"
#include "tests/archive/archive_test_support.h"

namespace {

using namespace archive_test;

// "123456789" with result 0xCBF43926 is the usual CRC-32 check; the test also shows that Reset
// gives 0, that a zero-length update with a null pointer changes nothing, and that the value does
// not depend on how the input is split.
TEST(ArchiveCrc, CheckValueAndEmptyInput) {
  ArchiveCrc::Reset();
  EXPECT_EQ(ArchiveCrc::Value(), 0u);
  ArchiveCrc::Update(reinterpret_cast<const uint8_t*>("123456789"), 9);
  EXPECT_EQ(ArchiveCrc::Value(), 0xCBF43926u);
  ArchiveCrc::Update(nullptr, 0);
  EXPECT_EQ(ArchiveCrc::Value(), 0xCBF43926u);
  ArchiveCrc::Reset();
  ArchiveCrc::Update(reinterpret_cast<const uint8_t*>("1234"), 4);
  ArchiveCrc::Update(reinterpret_cast<const uint8_t*>("56789"), 5);
  EXPECT_EQ(ArchiveCrc::Value(), 0xCBF43926u);
}

// Codes 0 to 11 index the messages in this order; each ReportFatalError shows its message with
// caption "Fatal error!" and the error and top-most styles, then ends with exit code 1.
TEST(FatalErrors, TheTwelveMessages) {
  const char* const expected[] = {
      "I/O error", "Memory allocation error!", "Unexpected end of file!", "Cannot open archive!",
      "Incorrect request!", "Archive too big (max. 2 Gb)!", "Nothing to do!", "Unable to append SFX code!",
      "SFX code too big!", "Not a Vemo archive!", "Archive created with other Vemo version!",
      "Header damage encountered!"};
  for (uint8_t code = 0; code < 12; ++code) {
    EXPECT_STREQ(ArchiveErrorMessage(code), expected[code]);
    fatal::Outcome outcome = fatal::Run([&] { ReportFatalError(code); });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.message.text, expected[code]);
    EXPECT_EQ(outcome.message.caption, "Fatal error!");
    EXPECT_EQ(outcome.message.style, platform::kMessageIconError | platform::kMessageTopMost);
  }
}

// Each test gets a fresh scratch folder named after the test, so files from one test never reach
// another.
class Container : public testing::Test {
 protected:
  void SetUp() override { folder = scratch::Fresh(testing::UnitTest::GetInstance()->current_test_info()->name()); }
  std::string Path(const std::string& name) { return scratch::Join(folder, name); }
  std::string folder;
};

std::vector<WriterGroup> TwoMembers() {
  return {Single(Member("one.txt", "first member")), Single(Member("two.txt", "second"))};
}

// The given name is opened first; only when that fails is ".vmo" added, and not when the name
// already ends in it in any letter case, so "upper.VmO" fails although "upper.VmO.vmo" exists.
TEST_F(Container, OpensTheNameOrTheNameWithItsExtension) {
  Save(Path("plain"), Build(TwoMembers()));
  Save(Path("extended.vmo"), Build(TwoMembers()));
  Save(Path("upper.VmO.vmo"), Build(TwoMembers()));
  struct Case {
    const char* given;
    const char* opened;  // nullptr: "Cannot open archive!"
  } cases[] = {
      {"plain", "plain"},
      {"extended", "extended.vmo"},
      {"extended.vmo", "extended.vmo"},
      {"upper.VmO", nullptr},  // ends in the extension already: not extended
      {"missing", nullptr},
  };
  for (const Case& c : cases) {
    std::string opened;
    fatal::Outcome outcome = fatal::Run([&] {
      OpenArchive(Path(c.given).c_str());
      opened = CurrentArchiveName();
    });
    // Called after each case so that a failed open does not leave the reader holding a file.
    CleanUp();
    if (c.opened == nullptr) {
      EXPECT_TRUE(outcome.exited) << c.given;
      EXPECT_EQ(outcome.message.text, "Cannot open archive!") << c.given;
    } else {
      EXPECT_FALSE(outcome.exited) << c.given << ": " << outcome.message.text;
      EXPECT_EQ(opened, Path(c.opened));
    }
  }
}

TEST_F(Container, ShortNamesAreAlwaysExtended) {
  // Names shorter than the extension, relative to the working folder.
  Save(Path("ab.vmo"), Build(TwoMembers()));
  // Three bytes that are not an archive: the later failure shows which of "ab" and "ab.vmo" was
  // opened.
  Save(Path("ab"), {'n', 'o', 't'});
  char previous[1024];
  // The working folder is saved and changed so that the bare names resolve inside the scratch
  // folder; it is restored at the end.
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  std::string opened;
  fatal::Outcome outcome = fatal::Run([&] {
    // Shorter than ".vmo" itself, yet still extended when the name as given is missing.
    OpenArchive("zz");  // missing: "zz.vmo" missing too
  });
  CleanUp();
  EXPECT_EQ(outcome.message.text, "Cannot open archive!");
  // "ab" exists but is no archive; the given name is the one opened.
  outcome = fatal::Run([&] { OpenArchive("ab"); });
  CleanUp();
  EXPECT_EQ(outcome.message.text, "Not a Vemo archive!");
  // With "ab" gone, the same call falls back to "ab.vmo" and succeeds.
  platform::RemoveFile("ab");
  outcome = fatal::Run([&] {
    OpenArchive("ab");
    opened = CurrentArchiveName();
  });
  CleanUp();
  EXPECT_FALSE(outcome.exited) << outcome.message.text;
  EXPECT_EQ(opened, "ab.vmo");
  ASSERT_EQ(chdir(previous), 0);
}

TEST_F(Container, SignatureScanLimits) {
  const std::vector<uint8_t> archive = Build(TwoMembers());
  // The signature must end before the 555000th byte with 22 bytes of the
  // scan window after it: a prefix of at most 555000 - 26 bytes.
  struct Case {
    size_t prefix;
    bool found;
  } cases[] = {{0, true}, {1000, true}, {554974, true}, {554975, false}, {554996, false}, {600000, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> file(c.prefix, 'x');
    file.insert(file.end(), archive.begin(), archive.end());
    Save(Path("scan"), file);
    fatal::Outcome outcome = fatal::Run([&] { OpenArchive(Path("scan").c_str()); });
    CleanUp();
    if (c.found) {
      EXPECT_FALSE(outcome.exited) << c.prefix << ": " << outcome.message.text;
      // When found, the reported signature offset is the length of the prefix before the archive.
      EXPECT_EQ(ArchiveSignatureOffset(), c.prefix);
    } else {
      EXPECT_EQ(outcome.message.text, "Not a Vemo archive!") << c.prefix;
    }
  }
}

TEST_F(Container, ShortAndEmptyFilesAreNotArchives) {
  // With no groups the archive is only the header and the 4-byte table CRC.
  const std::vector<uint8_t> archive = Build({});  // 22 bytes: header and table CRC
  ASSERT_EQ(archive.size(), 22u);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* message;  // nullptr: opens
  } cases[] = {
      {{}, "Not a Vemo archive!"},
      {{'V', 'M', 'O', 0x1A}, "Not a Vemo archive!"},
      {archive, "Not a Vemo archive!"},  // 18 bytes after the signature
      {std::vector<uint8_t>(100, 0), "Not a Vemo archive!"},
  };
  std::vector<uint8_t> padded = archive;
  // The fourth case becomes the empty archive padded to 26 bytes, the 4-byte signature plus the
  // full 22-byte window, and this one opens.
  padded.resize(26, 0);
  cases[3].bytes = padded;
  cases[3].message = nullptr;
  for (const Case& c : cases) {
    Save(Path("short"), c.bytes);
    fatal::Outcome outcome = fatal::Run([&] { OpenArchive(Path("short").c_str()); });
    CleanUp();
    if (c.message == nullptr) {
      EXPECT_FALSE(outcome.exited) << outcome.message.text;
    } else {
      EXPECT_EQ(outcome.message.text, c.message) << c.bytes.size();
    }
  }
}

TEST_F(Container, OtherVersionsAreRefused) {
  // Each version byte is written into an otherwise valid archive; the refusal comes from ReadTable
  // with exit code 1.
  for (uint8_t version : {uint8_t{0x74}, uint8_t{0x76}, uint8_t{0x00}}) {
    ArchiveOptions options;
    options.version = version;
    Save(Path("version"), Build(TwoMembers(), options));
    fatal::Outcome outcome = ReadTable(Path("version"));
    EXPECT_EQ(outcome.message.text, "Archive created with other Vemo version!") << int(version);
    EXPECT_EQ(outcome.code, 1);
  }
}

TEST_F(Container, ReadsTheEntries) {
  std::vector<WriterGroup> groups = {
      Single(Member("a\\b.sdb", "bee", 0x21, 0x1234, 0x5678)),
      Solid({Member("g1", "111"), Member("g2", "2222")}),
      Single(Folder("a")),
  };
  Save(Path("entries"), Build(groups));
  fatal::Outcome outcome = fatal::Run([&] {
    OpenArchive(Path("entries").c_str());
    ReadFileTable();
  });
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  // Entries form a singly linked list in table order, ending with a null `next`.
  const ArchiveEntry* e = FirstArchiveEntry();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "a\\b.sdb");
  EXPECT_EQ(e->size, 3u);
  EXPECT_EQ(e->dosDate, 0x1234);
  EXPECT_EQ(e->dosTime, 0x5678);
  EXPECT_EQ(e->attributes, 0x21u);
  // The first member's position is its offset in the archive; the second group begins 3 bytes
  // later, after "bee", hence 21.
  EXPECT_EQ(e->position, 18u);
  EXPECT_EQ(e->flags, kEntryStored);
  e = e->next;
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "g1");
  // The first entry of a group carries the packed size of the whole group: "111" plus "2222" is 7
  // bytes.
  EXPECT_EQ(e->packedSize, 7u);
  EXPECT_EQ(e->position, 21u);
  e = e->next;
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "g2");
  EXPECT_EQ(e->position, 3u);  // inside the group
  EXPECT_EQ(e->flags, kEntryStored | kEntryContinuesGroup);
  e = e->next;
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->attributes, 0x10u);
  EXPECT_EQ(e->next, nullptr);
  CloseArchive();
  // CloseArchive also drops the entry list.
  EXPECT_EQ(FirstArchiveEntry(), nullptr);
}

// Offset of the table's first record in a plain archive.
size_t TableStart(const std::vector<uint8_t>& archive) {
  // The header's table offset, counted from the end of the header, points at the 4-byte table CRC;
  // the first record follows it.
  return kHeaderSize + ReadLittleEndian32(archive.data() + kHeaderTableOffsetOffset) + 4;
}

TEST_F(Container, AnyChangedTableByteIsHeaderDamage) {
  const std::vector<uint8_t> archive = Build(TwoMembers());
  const size_t start = TableStart(archive);
  const size_t firstNameLength = start + kEntryNameLengthOffset;
  // Names follow their fixed-size record directly, so the second record starts the 7 bytes of
  // "one.txt" after the first record's fixed part.
  const size_t secondRecord = start + kEntryRecordSize + std::strlen("one.txt");
  // Starts at the stored table CRC and flips bit 0x40 in every later byte, one byte per run.
  for (size_t i = start - 4; i < archive.size(); ++i) {
    // A changed name length reads a different amount: damage or I/O error.
    if (i == firstNameLength || i == firstNameLength + 1 || i == secondRecord + kEntryNameLengthOffset ||
        i == secondRecord + kEntryNameLengthOffset + 1) {
      continue;
    }
    std::vector<uint8_t> damaged = archive;
    damaged[i] ^= 0x40;
    Save(Path("damaged"), damaged);
    fatal::Outcome outcome = ReadTable(Path("damaged"));
    EXPECT_EQ(outcome.message.text, "Header damage encountered!") << "byte " << i;
  }
}

TEST_F(Container, BrokenTables) {
  const std::vector<uint8_t> archive = Build(TwoMembers());
  const size_t start = TableStart(archive);

  // A zero name length is refused as an I/O error, not as header damage.
  std::vector<uint8_t> noName = archive;  // first name length 0
  noName[start + kEntryNameLengthOffset] = 0;
  noName[start + kEntryNameLengthOffset + 1] = 0;

  // The last name loses its final 3 bytes, so the read runs past the end of the file.
  std::vector<uint8_t> cut(archive.begin(), archive.end() - 3);  // the last name ends early

  std::vector<uint8_t> moreEntries = archive;  // a third entry that is not there
  // The header claims a third record that the file does not hold.
  WriteLittleEndian32(moreEntries.data() + kHeaderEntryCountOffset, 3);

  std::vector<uint8_t> farTable = archive;  // the table CRC beyond the end
  // An offset this large puts the table CRC far past the end of the file.
  WriteLittleEndian32(farTable.data() + kHeaderTableOffsetOffset, 0x7FFFFF00);

  std::vector<uint8_t> badMarker = archive;
  // Only the record's first byte changes; this one is reported as damage, unlike the reads that
  // run out of bytes.
  badMarker[start] = 0x1C;

  struct Case {
    const char* what;
    const std::vector<uint8_t>& bytes;
    const char* message;
  } cases[] = {
      {"name length 0", noName, "I/O error"},
      {"cut name", cut, "I/O error"},
      {"missing entry", moreEntries, "I/O error"},
      {"table beyond the end", farTable, "I/O error"},
      {"marker", badMarker, "Header damage encountered!"},
  };
  for (const Case& c : cases) {
    Save(Path("broken"), c.bytes);
    fatal::Outcome outcome = ReadTable(Path("broken"));
    EXPECT_EQ(outcome.message.text, c.message) << c.what;
    EXPECT_EQ(outcome.code, 1) << c.what;
  }
}

// An empty table is checked against a CRC of zero bytes, which is 0 (see ArchiveCrc), so the
// padded empty archive reads cleanly while extracting it ends with "Nothing to do!".
TEST_F(Container, AnEmptyTableNeedsACrcOfZero) {
  std::vector<uint8_t> archive = Build({});
  archive.resize(26, 0);  // room after the signature for the scan
  Save(Path("empty"), archive);
  EXPECT_FALSE(ReadTable(Path("empty")).exited);
  std::string console;
  fatal::Outcome outcome = Extract(Path("empty"), folder, {"*"}, true, true, &console);
  EXPECT_EQ(outcome.message.text, "Nothing to do!");

  // With no records the table CRC sits right after the header; one changed byte there is damage.
  archive[kHeaderSize] = 1;  // the stored table CRC
  Save(Path("empty"), archive);
  EXPECT_EQ(ReadTable(Path("empty")).message.text, "Header damage encountered!");
}

}  // namespace
