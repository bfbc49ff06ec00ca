// The payload: scrambling, the size record, reading and the CRC check.
#include <gtest/gtest.h>

#include "archive/archive_format.h"
#include "tests/startup/startup_test_support.h"

namespace {

using namespace startup_test;
using Names = std::vector<std::string>;

// The texts the payload steps report; the tests compare them exactly.
const char kCaption[] = "Ошибка";
const char kCannotOpen[] = "Ошибка открытия файла базы данных.";
const char kWrongSize[] = "Неверный размер базы данных.";
const char kDamaged[] = "База данных повреждена.\nПопробуйте переустановить программу.";

// For "123456789" the payload is the text reversed, each byte XORed with the check byte at i % 4,
// followed by the four check bytes: 9 + 4 = 13 bytes. For example, payload[0] is '9' ^ 0xCB.
TEST(ScramblePayload, ReversesXorsWithTheCheckBytesAndAppendsThem) {
  // CRC-32 of "123456789" is 0xCBF43926: the check bytes CB F4 39 26.
  const std::string text = "123456789";
  const std::vector<uint8_t> payload = ScramblePayload(std::vector<uint8_t>(text.begin(), text.end()));
  const uint8_t key[4] = {0xCB, 0xF4, 0x39, 0x26};
  ASSERT_EQ(payload.size(), 13u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(payload[i], static_cast<uint8_t>(text[8 - i] ^ key[i % 4])) << i;
  EXPECT_EQ(std::vector<uint8_t>(payload.begin() + 9, payload.end()), std::vector<uint8_t>(key, key + 4));
}

// FakeExecutable has its record at offset 1000. AttachPayload writes the archive size, 1234, just
// after the marker, and the file grows by the archive plus the 4 check bytes.
TEST(PayloadRecord, TheBuilderWritesTheSizeIntoTheFirstRecord) {
  std::vector<uint8_t> result;
  std::string error;
  const std::vector<uint8_t> archive(1234, 7);
  ASSERT_TRUE(AttachPayload(FakeExecutable(), archive, result, error)) << error;
  const long record = FindPayloadRecord(result.data(), result.size());
  ASSERT_EQ(record, 1000);
  EXPECT_EQ(ReadLittleEndian32(result.data() + record + kPayloadMarkerLength), 1234u);
  EXPECT_EQ(result.size(), FakeExecutable().size() + 1234 + 4);

  // Without a record only the default size fits.
  EXPECT_FALSE(AttachPayload(FakeExecutable(false), archive, result, error));
  // Without a record, AttachPayload accepts only an archive of exactly kDefaultArchiveSize bytes.
  EXPECT_TRUE(AttachPayload(FakeExecutable(false), std::vector<uint8_t>(kDefaultArchiveSize, 1), result, error));
}

// Searching again from one byte past the first record finds nothing, so the marker occurs once in
// this binary.
TEST(PayloadRecord, ThisProgramCarriesExactlyOne) {
  char path[platform::kMaxPath];
  ASSERT_TRUE(platform::GetExecutablePath(path, sizeof path));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  const long first = FindPayloadRecord(bytes.data(), bytes.size());
  ASSERT_GE(first, 0);
  EXPECT_EQ(FindPayloadRecord(bytes.data() + first + 1, bytes.size() - first - 1), -1);
}

class Payload : public StartupTest {
 protected:
  // Reading and unscrambling run inside fatal::Run, so a failure message is captured as an
  // Outcome. Callers run ReleasePayload between cases to free the buffers.
  fatal::Outcome ReadAndCheck() {
    return fatal::Run([&] {
      ReadPayload(database.c_str());
      UnscramblePayload();
    });
  }
};

// An archive with no groups survives the scramble and unscramble round trip byte for byte.
TEST_F(Payload, UnscramblesToTheArchive) {
  const std::vector<uint8_t> archive = ArchiveOf({});
  SaveDatabase(WithPayload(archive));
  fatal::Outcome outcome = ReadAndCheck();
  ASSERT_FALSE(outcome.exited) << outcome.message.text;
  ASSERT_EQ(PayloadArchiveSize(), archive.size());
  EXPECT_EQ(std::vector<uint8_t>(PayloadArchive(), PayloadArchive() + archive.size()), archive);
}

// Every byte after the executable part, including the trailing check bytes, is tested with its
// lowest and then its highest bit flipped. Each single change must give the damage message with
// the error icon.
TEST_F(Payload, AnyChangedByteIsDamage) {
  WriterGroup group;
  group.members.push_back(WriterMember());
  group.members.back().name = "org.sdb";
  const std::string text = "a small member for the payload check";
  group.members.back().data.assign(text.begin(), text.end());
  const std::vector<uint8_t> file = WithPayload(ArchiveOf({group}));
  const size_t payloadStart = FakeExecutable().size();
  for (size_t i = payloadStart; i < file.size(); ++i) {
    for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}}) {
      std::vector<uint8_t> damaged = file;
      damaged[i] ^= flip;
      SaveDatabase(damaged);
      fatal::Outcome outcome = ReadAndCheck();
      ReleasePayload();
      EXPECT_EQ(outcome.message.text, kDamaged) << "byte " << i - payloadStart;
      EXPECT_EQ(outcome.message.caption, kCaption);
      EXPECT_EQ(outcome.message.style, platform::kMessageIconError);
      EXPECT_EQ(outcome.code, 1);
    }
  }
  EXPECT_TRUE(TempFiles().empty());
}

// The record at offset 1000 claims 5000 archive bytes. A file of 5004 bytes gets the size message;
// 5005 bytes passes the size check and fails as damage. Without a record the boundary lies between
// 229862 and 229863 bytes, and an empty file is a size error.
TEST_F(Payload, SizeBounds) {
  // With a record for N archive bytes the file must be longer than N + 4.
  const uint32_t archiveSize = 5000;
  std::vector<uint8_t> record = FakeExecutable();
  WriteLittleEndian32(record.data() + 1000 + kPayloadMarkerLength, archiveSize);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"N + 4 bytes", record, kWrongSize},
      {"N + 5 bytes", record, kDamaged},
      {"no record, 229862 bytes", std::vector<uint8_t>(229862, 0), kWrongSize},
      {"no record, 229863 bytes", std::vector<uint8_t>(229863, 0), kDamaged},
      {"empty file", {}, kWrongSize},
  };
  // Resizing keeps the record at the start of the file and pads the rest with zeros.
  cases[0].bytes.resize(archiveSize + 4, 0);
  cases[1].bytes.resize(archiveSize + 5, 0);
  for (const Case& c : cases) {
    SaveDatabase(c.bytes);
    fatal::Outcome outcome = ReadAndCheck();
    ReleasePayload();
    EXPECT_EQ(outcome.message.text, c.message) << c.what;
    EXPECT_EQ(outcome.code, 1) << c.what;
  }
}

// A path that does not exist stops at the open step, with the plain caption and exit code 1.
TEST_F(Payload, MissingFile) {
  fatal::Outcome outcome = fatal::Run([&] { ReadPayload(scratch::Join(folder, "missing.exe").c_str()); });
  EXPECT_EQ(outcome.message.text, kCannotOpen);
  EXPECT_EQ(outcome.message.caption, kCaption);
  EXPECT_EQ(outcome.code, 1);
}

}  // namespace
