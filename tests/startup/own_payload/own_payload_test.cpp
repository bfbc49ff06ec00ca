// This test program carries the town's database as its own payload (added
// after linking, see CMakeLists.txt): the start-up sequence loads it from
// the running executable.
#include <gtest/gtest.h>

#include "directory/directory_tables.h"
#include "tests/startup/startup_test_support.h"

namespace {

using namespace startup_test;

class OwnPayload : public StartupTest {};

// The path of the running test program is used because the program itself carries the database.
// LoadDatabase runs inside fatal::Run, so a fatal exit comes back as an Outcome instead of ending
// the test.
TEST_F(OwnPayload, LoadsTheFourMembersAndBuildsTheTables) {
  char executable[platform::kMaxPath];
  ASSERT_TRUE(platform::GetExecutablePath(executable, sizeof executable));
  // Extraction output is turned off only for this load. It is pointed back at stdout before the
  // first ASSERT, which could otherwise return early and leave it off.
  SetExtractionConsole(nullptr);
  fatal::Outcome outcome = fatal::Run([&] { LoadDatabase(executable); });
  SetExtractionConsole(stdout);
  ASSERT_FALSE(outcome.exited) << outcome.message.caption << ": " << outcome.message.text;
  EXPECT_TRUE(TempFiles().empty());
  const DatabaseMembers& members = TownMembers();
  EXPECT_EQ(std::vector<uint8_t>(organisationsImage.bytes, organisationsImage.bytes + organisationsImage.length),
            members.organisations);
  EXPECT_EQ(std::vector<uint8_t>(residentialImage.bytes, residentialImage.bytes + residentialImage.length),
            members.residential);
  EXPECT_EQ(std::vector<uint8_t>(streetDictionaryImage.bytes,
                                 streetDictionaryImage.bytes + streetDictionaryImage.length),
            members.streetDictionary);
  // Help is only checked to be non-empty, while the other three images are compared byte for byte
  // with the town's members.
  EXPECT_GT(helpImage.length, 0);
  // Only lower bounds are checked for the table counts built from the carried database.
  EXPECT_GT(directoryTables.residentialCount, 1000);
  EXPECT_GT(directoryTables.entryCount, 100);
}

}  // namespace
