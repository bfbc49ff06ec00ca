// The services start-up and the archive reader use: paths, temporary files,
// attributes, DOS times and directories, the same in both builds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "tests/support/scratch_directory.h"

namespace {

// Both separators are accepted because the test runs in both builds.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

TEST(ExecutablePath, NamesThisTestProgram) {
  char path[platform::kMaxPath];
  ASSERT_TRUE(platform::GetExecutablePath(path, sizeof path));
  EXPECT_NE(std::strstr(path, "test-platform"), nullptr) << path;
  EXPECT_TRUE(scratch::Exists(path));
  // A four-byte buffer cannot hold the path, so the call must report failure.
  char tiny[4];
  EXPECT_FALSE(platform::GetExecutablePath(tiny, sizeof tiny));
}

TEST(TempDirectory, FollowsTheVariableAndEndsInItsSeparator) {
  std::string folder = scratch::Fresh("temp-directory");
  // The temporary directory must follow this variable, so the result has to lie inside the fresh
  // folder.
  ASSERT_TRUE(platform::SetEnvironmentValue(platform::kTempDirectoryVariable, folder.c_str()));
  char directory[platform::kMaxPath];
  ASSERT_TRUE(platform::GetTempDirectory(directory, sizeof directory));
  std::string got = directory;
  ASSERT_FALSE(got.empty());
  // The result ends in a separator, so a file name can be appended to it directly.
  EXPECT_TRUE(IsSeparator(got.back()));
  EXPECT_TRUE(platform::IsDirectory(directory));
  EXPECT_NE(got.find("temp-directory"), std::string::npos) << got;
}

TEST(TempFileName, PrefixAndUniqueNumberAndTheFileExists) {
  // The folder is passed with its trailing separator already on it.
  std::string folder = scratch::Fresh("temp-names") + platform::kPathSeparator;
  char first[platform::kMaxPath], second[platform::kMaxPath];
  ASSERT_TRUE(platform::MakeTempFileName(folder.c_str(), "zor", first));
  ASSERT_TRUE(platform::MakeTempFileName(folder.c_str(), "zor", second));
  EXPECT_STRNE(first, second);
  for (const char* name : {first, second}) {
    std::string path = name;
    size_t slash = path.find_last_of("\\/");
    ASSERT_NE(slash, std::string::npos);
    // The part after the last separator must begin with the three-character prefix.
    EXPECT_EQ(path.compare(slash + 1, 3, "zor"), 0) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".tmp") << path;
    // Starting from "x" and expecting "" shows that the file is there, readable and empty.
    std::string bytes = "x";
    ASSERT_TRUE(scratch::ReadFile(path, bytes));
    EXPECT_EQ(bytes, "");
  }
  // Exactly two entries show that each call made one file and nothing else.
  EXPECT_EQ(scratch::List(folder).size(), 2u);
}

TEST(Attributes, ReadOnlyBitAndDirectories) {
  std::string folder = scratch::Fresh("attributes");
  std::string file = scratch::Join(folder, "a.txt");
  ASSERT_TRUE(scratch::WriteFile(file, "abc"));
  uint32_t attributes = platform::GetAttributes(file.c_str());
  ASSERT_NE(attributes, platform::kInvalidAttributes);
  // A freshly written file has neither the read-only nor the directory bit.
  EXPECT_EQ(attributes & (platform::kAttributeReadOnly | platform::kAttributeDirectory), 0u);
  EXPECT_FALSE(platform::IsDirectory(file.c_str()));

  ASSERT_TRUE(platform::SetAttributes(file.c_str(), platform::kAttributeReadOnly | platform::kAttributeArchive));
  EXPECT_NE(platform::GetAttributes(file.c_str()) & platform::kAttributeReadOnly, 0u);
  // Setting only the archive bit clears read-only, so the call replaces the whole set instead of
  // adding to it.
  ASSERT_TRUE(platform::SetAttributes(file.c_str(), platform::kAttributeArchive));
  EXPECT_EQ(platform::GetAttributes(file.c_str()) & platform::kAttributeReadOnly, 0u);

  EXPECT_NE(platform::GetAttributes(folder.c_str()) & platform::kAttributeDirectory, 0u);
  EXPECT_TRUE(platform::IsDirectory(folder.c_str()));
  // A missing path yields kInvalidAttributes, not zero.
  EXPECT_EQ(platform::GetAttributes(scratch::Join(folder, "missing").c_str()), platform::kInvalidAttributes);
}

TEST(Directories, CreateOnceThenRemove) {
  std::string folder = scratch::Fresh("directories");
  std::string inner = scratch::Join(folder, "\xCF\xE0\xEF\xEA\xE0");  // "Папка" in code page 1251
  EXPECT_TRUE(platform::MakeDirectory(inner.c_str()));
  // A second create of the same directory fails.
  EXPECT_FALSE(platform::MakeDirectory(inner.c_str()));
  EXPECT_TRUE(platform::IsDirectory(inner.c_str()));
  // A name containing a backslash must be refused in both builds.
  EXPECT_FALSE(platform::MakeDirectory(scratch::Join(inner, "a\\b").c_str()));
  // The listing gives back the name's code page 1251 bytes unchanged.
  std::vector<std::string> names = scratch::List(folder);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "\xCF\xE0\xEF\xEA\xE0");
  EXPECT_TRUE(platform::RemoveEmptyDirectory(inner.c_str()));
  EXPECT_FALSE(platform::IsDirectory(inner.c_str()));
}

// 100-nanosecond ticks from 1601 for a moment given in seconds from 1970.
constexpr uint64_t TicksOf(uint64_t unixSeconds) { return (unixSeconds + 11644473600ull) * 10000000ull; }

// The date packs the year offset from 1980 in bits 9 to 15, the month in bits 5 to 8 and the day
// in bits 0 to 4; the time packs hours in bits 11 to 15, minutes in bits 5 to 10 and seconds
// halved in bits 0 to 4.
struct DosTimeCase {
  uint16_t date, time;
  uint64_t ticks;
};

const DosTimeCase kDosTimeCases[] = {
    {0x0021, 0x0000, TicksOf(315532800)},   // 1980-01-01 00:00:00
    {0x585D, 0x6DBD, TicksOf(1709214358)},  // 2024-02-29 13:45:58
    {0xFF9F, 0xBF7D, TicksOf(4354819198)},  // 2107-12-31 23:59:58
};

// Each case is converted to ticks and back, and both directions must give the exact values, so no
// local offset may enter.
TEST(DosTime, ConvertsWithoutTimeZone) {
  for (const DosTimeCase& c : kDosTimeCases) {
    platform::FileTime time{0};
    ASSERT_TRUE(platform::DosDateTimeToFileTime(c.date, c.time, &time)) << c.date;
    EXPECT_EQ(time.ticks, c.ticks) << c.date;
    uint16_t date = 0, clock = 0;
    ASSERT_TRUE(platform::FileTimeToDosDateTime(time, &date, &clock));
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(clock, c.time);
  }
}

// Each case breaks one field while the rest stay valid, for example 0x01A1 has month field (0x01A1
// >> 5) & 15 = 13.
TEST(DosTime, RejectsFieldsOutOfRange) {
  const struct {
    uint16_t date, time;
  } kInvalid[] = {
      {0x0001, 0x0000},  // month 0
      {0x01A1, 0x0000},  // month 13
      {0x0020, 0x0000},  // day 0
      {0x5A5F, 0x0000},  // 2025-02-31
      {0x0021, 0xC000},  // hour 24
      {0x0021, 0x0780},  // minute 60
      {0x0021, 0x001E},  // second 60
  };
  for (const auto& c : kInvalid) {
    platform::FileTime time{0};
    EXPECT_FALSE(platform::DosDateTimeToFileTime(c.date, c.time, &time)) << std::hex << c.date << " " << c.time;
  }
}

TEST(FileTimes, SetOnWritableFilesOnly) {
  std::string folder = scratch::Fresh("file-times");
  std::string file = scratch::Join(folder, "t.bin");
  ASSERT_TRUE(scratch::WriteFile(file, "0123"));
  platform::FileTime stamp{0};
  // The stamp is built from DOS fields, so its ticks are whole even seconds.
  ASSERT_TRUE(platform::DosDateTimeToFileTime(0x585D, 0x6DBD, &stamp));
  ASSERT_TRUE(platform::SetFileTimes(file.c_str(), stamp));
  platform::FileTime got{0};
  ASSERT_TRUE(platform::GetFileWriteTime(file.c_str(), &got));
  EXPECT_EQ(got.ticks, stamp.ticks);

  ASSERT_TRUE(platform::SetAttributes(file.c_str(), platform::kAttributeReadOnly));
  // 20000000 ticks are two seconds, the step of the DOS seconds field.
  platform::FileTime other{stamp.ticks + 20000000ull};
  // Once the file is read-only the call must fail and leave the earlier write time in place.
  EXPECT_FALSE(platform::SetFileTimes(file.c_str(), other));
  ASSERT_TRUE(platform::GetFileWriteTime(file.c_str(), &got));
  EXPECT_EQ(got.ticks, stamp.ticks);
  // The read-only bit is cleared again so the file is left writable.
  platform::SetAttributes(file.c_str(), platform::kAttributeNormal);
}

}  // namespace
