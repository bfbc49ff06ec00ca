// Damaged compressed data: every outcome is a fatal error or bytes whose
// CRC-32 differs; never a crash, a hang or an access outside a buffer (the
// sanitizer build checks the last).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "decoder/stream_decoder.h"
#include "stream_test_support.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/member_encoder.h"

namespace {

using namespace testing_support;

struct DamageCase {
  const char* name;
  uint8_t method;
  uint8_t mode;
  uint32_t blockLength;
};

// Decodes a damaged copy and says how it ended: "crc" when the bytes came
// out wrong, "ok" when they came out right (a flip in a bit that does not
// matter), or the fatal message.
std::string Outcome(const std::vector<uint8_t>& coded, uint8_t method, const std::vector<uint8_t>& original) {
  uint32_t crc = 0;
  std::string message = FatalMessageOf([&] { crc = DecodeMemberCrc(coded, method, static_cast<uint32_t>(original.size())); });
  if (!message.empty()) return message;
  return crc == Crc32(original) ? "ok" : "crc";
}

TEST(Damage, BitFlipsAndTruncationEndInAFatalErrorOrACrcMismatch) {
  const DamageCase cases[] = {
      {"context", 1, 0x00, 3000}, {"context cut-off", 6, 0x00, 20000}, {"pairs", 2, 0x60, 5000},
      {"plain 7", 3, 0x75, 1000}, {"text", 2, 0x18, 4000}, {"x86", 4, 0x20, 8000},
      {"sorted", 5, 0x43, 5000}, {"predicted", 3, 0x51, 7000},
  };
  std::mt19937 random(99);
  for (const DamageCase& c : cases) {
    std::vector<uint8_t> bytes = sample::RussianText(30000, c.method);
    StreamOptions options;
    options.method = c.method;
    options.maxChunkLength = 12000;
    options.planner = FixedBlocks(c.mode, c.blockLength);
    std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
    std::map<std::string, int> seen;
    for (int trial = 0; trial < 40; ++trial) {
      std::vector<uint8_t> damaged = coded;
      int flips = 1 + trial % 4;
      for (int f = 0; f < flips; ++f) damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
      if (trial % 5 == 4) damaged.resize(random() % damaged.size());
      std::string outcome = Outcome(damaged, c.method, bytes);
      ++seen[outcome];
      EXPECT_TRUE(outcome == "crc" || outcome == "ok" || outcome == "Unexpected end of file!" ||
                  outcome == "Header damage encountered!")
          << c.name << " trial " << trial << ": " << outcome;
    }
    EXPECT_GT(seen["crc"] + seen["Unexpected end of file!"] + seen["Header damage encountered!"], 0) << c.name;
  }
}

TEST(Damage, RandomBytesAsCompressedData) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 30; ++trial) {
    std::vector<uint8_t> junk = sample::Noise(200 + random() % 5000, trial);
    uint8_t method = static_cast<uint8_t>(1 + trial % 6);
    std::string message = FatalMessageOf([&] { DecodeMemberCrc(junk, method, 1 + random() % 100000); });
    std::string group = FatalMessageOf([&] {
      std::vector<uint8_t> bytes = DecodeGroupBytes(junk, method, 0);
    });
    // A stream of junk may even decode to some bytes; otherwise it ends in
    // one of the two messages of damaged data.
    for (const std::string& outcome : {message, group}) {
      EXPECT_TRUE(outcome.empty() || outcome == "Unexpected end of file!" || outcome == "Header damage encountered!")
          << "trial " << trial << ": " << outcome;
    }
  }
}

}  // namespace
