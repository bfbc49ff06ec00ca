// Databases for the start-up tests: members of the committed town, archives
// of them, files that carry them as payloads, and a temporary directory of
// the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "directory/member_image.h"
#include "models/context_model.h"
#include "platform/platform.h"
#include "startup/load_database.h"
#include "startup/payload.h"
#include "tests/support/fatal_catcher.h"
#include "tests/support/scratch_directory.h"
#include "tools/writer/archive_writer.h"
#include "tools/writer/database_builder.h"
#include "tools/writer/payload_builder.h"

namespace startup_test {

// The members of data/town and a small help file, built once.
inline const DatabaseMembers& TownMembers() {
  static DatabaseMembers members;
  static bool built = false;
  if (!built) {
    std::string error;
    EXPECT_TRUE(MembersFromTown(std::string(ZORVIK_SOURCE_DIR) + "/data/town", members, error)) << error;
    const std::string help = "ITSF placeholder help file";
    members.help.assign(help.begin(), help.end());
    built = true;
  }
  return members;
}

inline std::vector<uint8_t> ArchiveOf(const std::vector<WriterGroup>& groups) {
  std::vector<uint8_t> archive;
  std::string error;
  EXPECT_TRUE(BuildArchive(groups, ArchiveOptions(), archive, error)) << error;
  return archive;
}

inline std::vector<WriterGroup> TownGroups() {
  std::vector<WriterGroup> groups;
  std::string error;
  EXPECT_TRUE(DatabaseGroups(TownMembers(), groups, error)) << error;
  return groups;
}

// Bytes standing for an executable: some program bytes around a payload
// size record.
inline std::vector<uint8_t> FakeExecutable(bool withRecord = true) {
  std::vector<uint8_t> bytes(1000, 0x90);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  if (withRecord) {
    uint8_t marker[kPayloadMarkerLength];
    GetPayloadMarker(marker);
    bytes.insert(bytes.end(), marker, marker + kPayloadMarkerLength);
    bytes.insert(bytes.end(), 4, 0);
  }
  bytes.insert(bytes.end(), 1000, 0xCC);
  return bytes;
}

inline std::vector<uint8_t> WithPayload(const std::vector<uint8_t>& archive) {
  std::vector<uint8_t> result;
  std::string error;
  EXPECT_TRUE(AttachPayload(FakeExecutable(), archive, result, error)) << error;
  return result;
}

// A test's own folder with a temporary directory inside, which the
// temporary-path service then reports.
class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = scratch::Fresh(testing::UnitTest::GetInstance()->current_test_info()->name());
    temp = scratch::Join(folder, "temp");
    platform::MakeDirectory(temp.c_str());
    ASSERT_TRUE(platform::SetEnvironmentValue(platform::kTempDirectoryVariable, temp.c_str()));
    database = scratch::Join(folder, "program.exe");
  }
  void TearDown() override { Reset(); }

  // What a caught fatal path leaves behind in this process.
  static void Reset() {
    ReleaseGroupBuffer();
    CloseMemberOutput();
    CloseArchive();
    ReleasePayload();
    ReleaseMemberImages();
    ContextModel::Release();
  }

  void SaveDatabase(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(scratch::WriteFile(database, std::string(bytes.begin(), bytes.end())));
  }

  fatal::Outcome Load() {
    SetExtractionConsole(nullptr);
    fatal::Outcome outcome = fatal::Run([&] { LoadDatabase(database.c_str()); });
    SetExtractionConsole(stdout);
    return outcome;
  }

  // The temporary directory's files, sorted; temporary archives as "zor*.tmp".
  std::vector<std::string> TempFiles() {
    std::vector<std::string> names = scratch::List(temp);
    for (std::string& name : names) {
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower.compare(0, 3, kTemporaryArchivePrefix) == 0 && lower.size() > 4 &&
          lower.compare(lower.size() - 4, 4, ".tmp") == 0) {
        name = "zor*.tmp";
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder, temp, database;
};

}  // namespace startup_test
