// Compressed members and solid groups end to end: the archive writer with
// the stream encoder, then the archive reader and the extraction driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/member_output.h"
#include "archive/selection.h"
#include "decoder/method_table.h"
#include "models/context_model.h"
#include "stream_test_support.h"
#include "tests/support/sample_data.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/fatal_catcher.h"
#include "tests/support/scratch_directory.h"
#include "tools/writer/archive_writer.h"
#include "tools/writer/stream_coder.h"

namespace {

using namespace testing_support;

WriterMember Member(const std::string& name, const std::vector<uint8_t>& data) {
  WriterMember member;
  member.name = name;
  member.data = data;
  return member;
}

WriterGroup Compressed(const std::vector<WriterMember>& members) {
  WriterGroup group;
  group.members = members;
  group.stored = false;
  return group;
}

// The members of the test archive: single compressed members of several
// kinds and sizes, a solid group, and a stored member beside them.
std::vector<WriterGroup> TestGroups() {
  WriterGroup stored;
  stored.members.push_back(Member("stored.bin", sample::Noise(300, 4)));
  return {
      Compressed({Member("text.txt", sample::RussianText(70000, 1))}),
      Compressed({Member("random.bin", sample::Noise(5000, 2))}),
      Compressed({Member("one.bin", {0x42})}),
      Compressed({Member("empty.bin", {})}),
      Compressed({Member("dir\\g1.sdb", sample::RussianText(9000, 3)), Member("dir\\g2.sdb", sample::Noise(100, 5)),
                  Member("g3.sdb", sample::RussianText(20000, 6))}),
      stored,
  };
}

class ArchiveRoundTrip : public testing::Test {
 protected:
  void SetUp() override {
    folder = scratch::Fresh(std::string("stream-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    out = scratch::Join(folder, "out");
    platform::MakeDirectory(out.c_str());
    archive = scratch::Join(folder, "test.vmo");
  }

  void WriteArchive(const std::vector<WriterGroup>& groups, uint8_t method, std::vector<uint8_t>* bytes = nullptr) {
    StreamOptions stream;
    stream.method = method;
    stream.maxChunkLength = 40000;  // several chunks for the larger members
    ArchiveOptions options;
    options.method = method;
    options.coder = StreamGroupCoder(stream);
    std::vector<uint8_t> built;
    std::string error;
    ASSERT_TRUE(BuildArchive(groups, options, built, error)) << error;
    ASSERT_TRUE(scratch::WriteFile(archive, std::string(built.begin(), built.end())));
    if (bytes != nullptr) *bytes = built;
  }

  // Extracts (or tests) every member; the console text goes to *console.
  fatal::Outcome Extract(bool extract, std::string* console) {
    testing::internal::CaptureStdout();
    fatal::Outcome outcome = fatal::Run([&] {
      OpenArchive(archive.c_str());
      AddSelectionPattern("*");
      ReadFileTable();
      ExtractMembers(out.c_str(), extract, true);
      CloseArchive();
    });
    *console = testing::internal::GetCapturedStdout();
    CloseMemberOutput();
    CloseArchive();
    ContextModel::Release();
    return outcome;
  }

  std::string folder, out, archive;
};

TEST_F(ArchiveRoundTrip, EveryMethodExtractsEveryMember) {
  std::vector<WriterGroup> groups = TestGroups();
  for (uint8_t method = kFirstModelMethod; method <= kLastModelMethod; ++method) {
    WriteArchive(groups, method);
    std::string console;
    fatal::Outcome outcome = Extract(true, &console);
    ASSERT_FALSE(outcome.exited) << "method " << int(method) << ": " << outcome.message.text;
    EXPECT_EQ(console.find("CRC errors"), std::string::npos) << console;
    for (const WriterGroup& group : groups) {
      for (const WriterMember& member : group.members) {
        std::string path = scratch::Join(out, member.name);
        platform::ToNativePath(&path[0]);
        std::string bytes;
        ASSERT_TRUE(scratch::ReadFile(path, bytes)) << path;
        EXPECT_TRUE(bytes == std::string(member.data.begin(), member.data.end()))
            << "method " << int(method) << " " << member.name;
      }
    }
  }
}

TEST_F(ArchiveRoundTrip, TestModeChecksTheCrcsWithoutWriting) {
  WriteArchive(TestGroups(), 4);
  std::string console;
  ASSERT_FALSE(Extract(false, &console).exited);
  EXPECT_EQ(console.find("CRC errors"), std::string::npos) << console;
  EXPECT_TRUE(scratch::List(out).empty());
}

}  // namespace

namespace {

TEST_F(ArchiveRoundTrip, DamagedModelDataIsCaughtByTheMemberCrc) {
  // One member of random bytes in one block of the byte-pair model, where
  // nearly every byte is eight uniform bits: a flipped bit in the middle of
  // its data changes bytes but neither the framing nor the amount of data
  // read, so the extraction ends normally and reports the CRC error.
  std::vector<uint8_t> data = sample::Noise(20000, 8);
  WriterGroup group = Compressed({Member("member.txt", data)});
  StreamOptions stream;
  stream.method = 2;
  stream.planner = FixedBlocks(0x60, kMaxBlockLength);
  ArchiveOptions options;
  options.method = 2;
  options.coder = StreamGroupCoder(stream);
  std::vector<uint8_t> built;
  std::string error;
  ASSERT_TRUE(BuildArchive({group}, options, built, error)) << error;
  std::vector<uint8_t> coded = EncodeMember(data.data(), data.size(), stream);
  // The stream starts right after the 18-byte header.
  const size_t kHeader = 18;
  ASSERT_TRUE(std::equal(coded.begin(), coded.end(), built.begin() + kHeader));
  built[kHeader + coded.size() / 2] ^= 0x10;
  ASSERT_TRUE(scratch::WriteFile(archive, std::string(built.begin(), built.end())));

  std::string console;
  fatal::Outcome outcome = Extract(true, &console);
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  EXPECT_NE(console.find("\nSeveral CRC errors detected."), std::string::npos) << console;
  std::string written;
  ASSERT_TRUE(scratch::ReadFile(scratch::Join(out, "member.txt"), written));
  EXPECT_EQ(written.size(), data.size());
  EXPECT_FALSE(written == std::string(data.begin(), data.end()));
}

}  // namespace

namespace {

TEST_F(ArchiveRoundTrip, RandomDamageToTheDataEndsInAFatalErrorOrACrcError) {
  // Members in picked modes (several filters and models), then random bit
  // flips anywhere in the groups' data, never in the table.
  std::vector<WriterGroup> groups = TestGroups();
  std::vector<uint8_t> built;
  ArchiveOptions options;
  options.method = 3;
  options.coder = PickingGroupCoder(3);
  for (WriterGroup& group : groups) group.stored = false;
  std::string error;
  ASSERT_TRUE(BuildArchive(groups, options, built, error)) << error;
  const size_t kHeader = 18;
  uint32_t tableOffset = built[13] | built[14] << 8 | built[15] << 16 | uint32_t(built[16]) << 24;
  std::mt19937 random(5);
  int caught = 0;
  for (int trial = 0; trial < 25; ++trial) {
    std::vector<uint8_t> damaged = built;
    for (int flips = 1 + trial % 3; flips > 0; --flips) {
      damaged[kHeader + random() % tableOffset] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    ASSERT_TRUE(scratch::WriteFile(archive, std::string(damaged.begin(), damaged.end())));
    std::string console;
    fatal::Outcome outcome = Extract(false, &console);
    bool crcError = console.find("\nSeveral CRC errors detected.") != std::string::npos;
    if (outcome.exited) {
      EXPECT_TRUE(outcome.message.text == "Unexpected end of file!" ||
                  outcome.message.text == "Header damage encountered!")
          << "trial " << trial << ": " << outcome.message.text;
    }
    if (outcome.exited || crcError) ++caught;
  }
  EXPECT_GT(caught, 20);
}

}  // namespace

namespace {

// Every allocation of the extraction, made to fail one at a time: each run
// ends in "Memory allocation error!"; the decoder's and the models' memory
// deletes the archive with it, the reader's lists and buffers leave it.
TEST_F(ArchiveRoundTrip, EachFailedAllocationEndsInAMemoryError) {
  struct Case {
    const char* name;
    uint8_t method;
    LzpUse lzp;
    uint8_t mode;  // of every block
  } cases[] = {
      {"context model and LZP", 3, LzpUse::kAlways, MakeBlockMode(kBlockPlain, 0)},
      {"block sort", 5, LzpUse::kNever, MakeBlockMode(kBlockSorted, 1)},
      {"cut-off model, text", 6, LzpUse::kNever, MakeBlockMode(kBlockText, 3)},
  };
  for (const Case& c : cases) {
    StreamOptions stream;
    stream.method = c.method;
    stream.lzp = c.lzp;
    stream.maxChunkLength = 40000;
    stream.planner = FixedBlocks(c.mode, 5000);
    ArchiveOptions options;
    options.method = c.method;
    options.coder = StreamGroupCoder(stream);
    std::vector<uint8_t> built;
    std::string error;
    ASSERT_TRUE(BuildArchive(TestGroups(), options, built, error)) << error;
    const std::string bytes(built.begin(), built.end());

    int deleted = 0, kept = 0;
    for (int failing = 1;; ++failing) {
      ASSERT_TRUE(scratch::WriteFile(archive, bytes));
      std::string console;
      allocation::FailNumber(failing);
      fatal::Outcome outcome = Extract(true, &console);
      int asked = allocation::Restore();
      if (asked < failing) {  // every allocation was made: a whole extraction
        EXPECT_FALSE(outcome.exited) << c.name << ": " << outcome.message.text;
        EXPECT_EQ(console.find("CRC errors"), std::string::npos) << c.name;
        break;
      }
      ASSERT_TRUE(outcome.exited) << c.name << ", allocation " << failing;
      EXPECT_EQ(outcome.code, 1);
      EXPECT_EQ(outcome.message.text, "Memory allocation error!") << c.name << ", allocation " << failing;
      ++(scratch::Exists(archive) ? kept : deleted);
    }
    EXPECT_GT(deleted, 0) << c.name;
    EXPECT_GT(kept, 0) << c.name;
  }
}

}  // namespace
