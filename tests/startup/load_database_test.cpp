// The start-up sequence: success leaves no temporary file; each failure
// leaves exactly the files of its row of the failure table.
#include <gtest/gtest.h>

#include <map>

#include "archive/archive_format.h"
#include "directory/directory_tables.h"
#include "tests/startup/startup_test_support.h"
#include "tests/support/allocation_failure.h"
#include "tools/writer/stream_coder.h"

namespace {

using namespace startup_test;
using Names = std::vector<std::string>;

const char kUnpackFailed[] = "Ошибка распаковки базы данных.";
const char kPayloadLoadFailed[] = "Ошибка загрузки базы данных.";

std::vector<uint8_t> Image(const MemberImage& image) {
  return std::vector<uint8_t>(image.bytes, image.bytes + image.length);
}

// The town's groups without the member of that name.
std::vector<WriterGroup> TownWithout(const std::string& name) {
  std::vector<WriterGroup> groups = TownGroups();
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [&](const WriterGroup& g) { return g.members[0].name == name; }),
               groups.end());
  return groups;
}

class LoadDatabaseTest : public StartupTest {};

TEST_F(LoadDatabaseTest, LoadsEverythingAndLeavesNoFile) {
  // A file under a member's name is not the start-up's: it stays as it was.
  ASSERT_TRUE(scratch::WriteFile(scratch::Join(temp, "flat.sdb"), "stale"));
  SaveDatabase(WithPayload(ArchiveOf(TownGroups())));
  fatal::Outcome outcome = Load();
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  EXPECT_EQ(TempFiles(), Names{"flat.sdb"});
  std::string stale;
  ASSERT_TRUE(scratch::ReadFile(scratch::Join(temp, "flat.sdb"), stale));
  EXPECT_EQ(stale, "stale");
  EXPECT_EQ(PayloadArchive(), nullptr);  // released
  const DatabaseMembers& members = TownMembers();
  EXPECT_EQ(Image(organisationsImage), members.organisations);
  EXPECT_EQ(Image(residentialImage), members.residential);
  EXPECT_EQ(Image(streetDictionaryImage), members.streetDictionary);
  EXPECT_EQ(Image(helpImage), members.help);
  EXPECT_GT(directoryTables.residentialCount, 0);
  EXPECT_GT(directoryTables.entryCount, 0);
}

TEST_F(LoadDatabaseTest, MissingMembersLeaveNothing) {
  // The members after the missing one in the loading order go with the
  // start-up's folder.
  struct Case {
    const char* missing;
  } cases[] = {{"org.sdb"}, {"flat.sdb"}, {"help.chm"}};
  for (const Case& c : cases) {
    scratch::RemoveTree(temp);
    platform::MakeDirectory(temp.c_str());
    SaveDatabase(WithPayload(ArchiveOf(TownWithout(c.missing))));
    fatal::Outcome outcome = Load();
    Reset();
    EXPECT_EQ(outcome.message.text, kUnpackFailed) << c.missing;
    EXPECT_EQ(outcome.message.caption, "Ошибка");
    EXPECT_EQ(outcome.message.style, platform::kMessagePlain);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(TempFiles(), Names{}) << c.missing;
  }
}

TEST_F(LoadDatabaseTest, AnEmptyMemberFailsAndLeavesNothing) {
  std::vector<WriterGroup> groups = TownGroups();
  groups[2].members[0].data.clear();  // indices.sdb
  SaveDatabase(WithPayload(ArchiveOf(groups)));
  fatal::Outcome outcome = Load();
  EXPECT_EQ(outcome.message.text, kUnpackFailed);
  EXPECT_EQ(TempFiles(), Names{});
}

TEST_F(LoadDatabaseTest, PayloadFailuresLeaveNothing) {
  std::vector<uint8_t> file = WithPayload(ArchiveOf(TownGroups()));
  file[file.size() - 100] ^= 0x10;
  SaveDatabase(file);
  fatal::Outcome outcome = Load();
  EXPECT_EQ(outcome.message.text, "База данных повреждена.\nПопробуйте переустановить программу.");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(TempFiles(), Names{});
}

TEST_F(LoadDatabaseTest, NoTemporaryArchiveWithoutATemporaryDirectory) {
  SaveDatabase(WithPayload(ArchiveOf(TownGroups())));
  const std::string missing = scratch::Join(folder, "no such folder");
  ASSERT_TRUE(platform::SetEnvironmentValue(platform::kTempDirectoryVariable, missing.c_str()));
  fatal::Outcome outcome = Load();
  EXPECT_EQ(outcome.message.text, kUnpackFailed);
  EXPECT_EQ(outcome.code, 1);
  EXPECT_FALSE(scratch::Exists(missing));
}

TEST_F(LoadDatabaseTest, ArchiveErrorsLeaveNothing) {
  // A damaged table (its CRC no longer matches): the payload is built from
  // the damaged archive, so only the archive reader can notice.
  std::vector<uint8_t> archive = ArchiveOf(TownGroups());
  archive[archive.size() - 1] ^= 1;
  SaveDatabase(WithPayload(archive));
  fatal::Outcome outcome = Load();
  EXPECT_EQ(outcome.message.text, "Header damage encountered!");
  EXPECT_EQ(outcome.message.caption, "Fatal error!");
  EXPECT_EQ(outcome.message.style, platform::kMessageIconError | platform::kMessageTopMost);
  EXPECT_EQ(outcome.code, 1);
  Reset();
  EXPECT_EQ(TempFiles(), Names{});
}

TEST_F(LoadDatabaseTest, AFailedStoredCopyLeavesNothing) {
  // flat.sdb's data placed beyond the end of the archive (table CRC fixed):
  // org.sdb is written, flat.sdb created, its copy fails.
  std::vector<uint8_t> archive = ArchiveOf(TownGroups());
  const size_t table = kHeaderSize + ReadLittleEndian32(archive.data() + kHeaderTableOffsetOffset) + 4;
  const size_t second = table + kEntryRecordSize + std::string("org.sdb").size();
  WriteBigEndian32(archive.data() + second + kEntryPositionOffset, static_cast<uint32_t>(archive.size() - 10));
  WriteLittleEndian32(archive.data() + table - 4, Crc32(archive.data() + table, archive.size() - table));
  SaveDatabase(WithPayload(archive));
  fatal::Outcome outcome = Load();
  EXPECT_EQ(outcome.message.text, "I/O error");
  Reset();
  EXPECT_EQ(TempFiles(), Names{});
}

TEST_F(LoadDatabaseTest, EachFailedAllocationEndsTheStartWithItsMessage) {
  // The town compressed, so that the decoder's and the models' memory is
  // asked for too; every allocation of the start, made to fail one at a
  // time, ends in the message of the step that asked for it.
  StreamOptions stream;
  stream.method = 2;
  ArchiveOptions options;
  options.method = stream.method;
  options.coder = StreamGroupCoder(stream);
  std::vector<WriterGroup> groups = TownGroups();
  for (WriterGroup& group : groups) group.stored = false;
  std::vector<uint8_t> archive;
  std::string error;
  ASSERT_TRUE(BuildArchive(groups, options, archive, error)) << error;
  SaveDatabase(WithPayload(archive));

  std::map<std::string, int> messages;
  for (int failing = 1;; ++failing) {
    scratch::RemoveTree(temp);
    platform::MakeDirectory(temp.c_str());
    allocation::FailNumber(failing);
    fatal::Outcome outcome = Load();
    const int asked = allocation::Restore();
    Reset();
    if (asked < failing) {  // every allocation was made: a whole start
      EXPECT_FALSE(outcome.exited) << outcome.message.text;
      EXPECT_EQ(TempFiles(), Names{});
      break;
    }
    ASSERT_TRUE(outcome.exited) << "allocation " << failing;
    EXPECT_EQ(outcome.code, 1);
    ++messages[outcome.message.text];
    EXPECT_EQ(TempFiles(), Names{}) << "allocation " << failing;
  }
  // The payload's buffers, the archive reader's and the decoder's, the
  // member images.
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_GT(messages[kPayloadLoadFailed], 0);
  EXPECT_GT(messages["Memory allocation error!"], 0);
  EXPECT_EQ(messages[kUnpackFailed], 4);
}

TEST_F(LoadDatabaseTest, ACraftedPayloadLeavesNothingAndBlocksNothing) {
  // Beyond the four members: a stray member, folders, a member in a
  // folder; and one payload whose org.sdb is a folder.
  std::vector<WriterGroup> extra = TownGroups();
  auto add = [&](const std::string& name, const std::string& data, uint32_t attributes) {
    WriterGroup group;
    group.stored = true;
    group.members.emplace_back();
    WriterMember& member = group.members.back();
    member.name = name;
    member.data.assign(data.begin(), data.end());
    member.attributes = attributes;
    member.dosDate = 0x585D;
    extra.push_back(group);
  };
  add("extra.txt", "stray", platform::kAttributeArchive);
  add("sub", "", platform::kAttributeDirectory);
  add("sub\\deep.txt", "deeper", platform::kAttributeReadOnly);
  SaveDatabase(WithPayload(ArchiveOf(extra)));
  fatal::Outcome outcome = Load();
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  EXPECT_EQ(TempFiles(), Names{});
  Reset();

  std::vector<WriterGroup> folderNamedLikeAMember = TownWithout("org.sdb");
  add("org.sdb", "", platform::kAttributeDirectory);
  folderNamedLikeAMember.push_back(extra.back());
  SaveDatabase(WithPayload(ArchiveOf(folderNamedLikeAMember)));
  outcome = Load();
  Reset();
  EXPECT_EQ(outcome.message.text, kUnpackFailed);
  EXPECT_EQ(TempFiles(), Names{});

  // The genuine database starts after it.
  SaveDatabase(WithPayload(ArchiveOf(TownGroups())));
  outcome = Load();
  EXPECT_FALSE(outcome.exited) << outcome.message.text;
  EXPECT_EQ(TempFiles(), Names{});
}

}  // namespace
