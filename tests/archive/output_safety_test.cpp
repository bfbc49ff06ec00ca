// Extraction never harms files it did not make: not the archive it reads,
// not a device, not anything a link in the target points to.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/archive/archive_test_support.h"
#include "tests/support/file_links.h"

namespace {

using namespace archive_test;
using Names = std::vector<std::string>;

class OutputSafety : public testing::Test {
 protected:
  void SetUp() override {
    folder = scratch::Fresh(testing::UnitTest::GetInstance()->current_test_info()->name());
    out = scratch::Join(folder, "out");
    platform::MakeDirectory(out.c_str());
  }
  Names Listing(const std::string& directory) {
    Names names = scratch::List(directory);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string folder, out;
};

TEST_F(OutputSafety, TheArchiveItselfIsNeverWritten) {
  // The archive sits in the target under the name of one of its members,
  // reached by that name, by another spelling of it, or by a hard link.
  struct Case {
    const char* member;
    const char* archiveName;  // in the target
    bool hardLink;            // the archive proper lies outside the target
  } cases[] = {
      {"backup.vmo", "backup.vmo", false},
      {".\\backup.vmo", "backup.vmo", false},
      {"copy.vmo", "copy.vmo", true},
  };
  for (const Case& c : cases) {
    scratch::RemoveTree(out);
    platform::MakeDirectory(out.c_str());
    const std::string inTarget = scratch::Join(out, c.archiveName);
    const std::string archive = c.hardLink ? scratch::Join(folder, "original.vmo") : inTarget;
    const std::vector<uint8_t> bytes =
        Build({Single(Member("first.txt", "first")), Single(Member(c.member, std::string(5000, 'm')))});
    Save(archive, bytes);
    if (c.hardLink && !file_links::MakeHardLink(archive, inTarget)) {
      ADD_FAILURE() << "no hard link";
      continue;
    }
    for (bool keepPaths : {true, false}) {
      fatal::Outcome outcome = Extract(archive, out, {"*"}, true, keepPaths);
      EXPECT_EQ(outcome.message.text, "I/O error") << c.member;
      EXPECT_EQ(outcome.code, 1);
      EXPECT_EQ(FileText(archive), std::string(bytes.begin(), bytes.end())) << c.member;
      EXPECT_EQ(FileText(scratch::Join(out, "first.txt")), "first");
    }
  }
}

TEST_F(OutputSafety, DeviceNamesAreRefused) {
  const char* devices[] = {"COM1",     "aux.txt",     "NUL",   "con",      "lpt1.log",   "Prn.",  "nul ",
                           "CoM9.tar.gz", "a\\con\\b.txt", "AUX .txt", "lpt9 . .", "com1:stream", "Aux"};
  for (const char* name : devices) {
    EXPECT_TRUE(NamesDevice(name)) << name;
    const std::string archive = scratch::Join(folder, "devices.vmo");
    Save(archive, Build({Single(Member(name, "to the device"))}));
    for (bool keepPaths : {true, false}) {
      scratch::RemoveTree(out);
      platform::MakeDirectory(out.c_str());
      fatal::Outcome outcome = Extract(archive, out, {"*"}, true, keepPaths);
      EXPECT_EQ(outcome.message.text, "I/O error") << name;
      EXPECT_EQ(outcome.code, 1) << name;
      EXPECT_EQ(Listing(out), Names{}) << name;
    }
  }
  const char* ordinary[] = {"COM0", "COM10", "LPT", "console", "nul_", "auxiliary.txt", "xcon", "a\\con2\\b",
                            "con\xE0", ".con", "COM"};
  for (const char* name : ordinary) EXPECT_FALSE(NamesDevice(name)) << name;
}

TEST_F(OutputSafety, LinksInTheTargetAreNotFollowedOutOfIt) {
  const std::string outside = scratch::Join(folder, "outside");
  platform::MakeDirectory(outside.c_str());
  const std::string victim = scratch::Join(outside, "victim.txt");
  ASSERT_TRUE(scratch::WriteFile(victim, "precious"));
  const std::string link = scratch::Join(out, "link"), fileLink = scratch::Join(out, "f");
  if (!file_links::MakeSymbolicLink(outside, link, true) || !file_links::MakeSymbolicLink(victim, fileLink, false) ||
      !platform::IsLink(link.c_str()) || !platform::IsLink(fileLink.c_str())) {
    // Wine's CreateSymbolicLinkA reports success and makes no link; the
    // command tests cover Wine with links the host system made.
    GTEST_SKIP() << "this system makes no symbolic links";
  }
  const std::string archive = scratch::Join(folder, "links.vmo");
  struct Case {
    const char* name;
    uint32_t attributes;
  } cases[] = {
      {"link\\evil.txt", platform::kAttributeArchive},
      {"link\\deeper\\evil.txt", platform::kAttributeArchive},
      {"f", platform::kAttributeReadOnly},
      {"link\\", platform::kAttributeDirectory},
      {"link\\sub\\", platform::kAttributeDirectory},
  };
  for (const Case& c : cases) {
    Save(archive, Build({Single(Member(c.name, "evil", c.attributes))}));
    for (bool keepPaths : {true, false}) {
      fatal::Outcome outcome = Extract(archive, out, {"*"}, true, keepPaths);
      // Without paths only "f" meets a link; the rest land in the target.
      if (keepPaths || std::string(c.name) == "f") {
        EXPECT_EQ(outcome.message.text, "I/O error") << c.name << " " << keepPaths;
      } else {
        EXPECT_FALSE(outcome.exited) << c.name;
      }
      EXPECT_EQ(Listing(outside), Names{"victim.txt"}) << c.name;
      EXPECT_EQ(FileText(victim), "precious") << c.name;
      EXPECT_EQ(platform::GetAttributes(victim.c_str()) & platform::kAttributeReadOnly, 0u) << c.name;
      scratch::RemoveTree(scratch::Join(out, "evil.txt"));
    }
  }
}

}  // namespace
