// Blocks of each mode decoded through the framing: hand-made chunks for the
// length rules of the modes, and round trips of our encoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/byte_source.h"
#include "decoder/block_state.h"
#include "decoder/method_table.h"
#include "decoder/predictor.h"
#include "decoder/stream_decoder.h"
#include "decoder/stream_format.h"
#include "models/context_model.h"
#include "models/mode6_model.h"
#include "models/order0_coder.h"
#include "stream_test_support.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/context_model_encoder.h"
#include "tools/encoder/member_encoder.h"
#include "tools/encoder/mode6_encoder.h"
#include "tools/encoder/order0_encoder.h"
#include "tools/encoder/range_encoder.h"
#include "tools/encoder/stream_writer.h"

namespace {

using namespace testing_support;

constexpr uint8_t kMethod = 2;

// Builds one chunk by hand with the member's models set up as the decoder
// sets them up.
class HandChunk {
 public:
  HandChunk(uint32_t length) : encoder_(out_) {
    order0_.Reset();
    mode6_.Reset();
    ContextModel::Init(ModelOrder[kMethod], ModelMemoryMiB[kMethod], false);
    encoder_.Start();
    WriteChunkHeader(encoder_, length, false, 0);
  }

  void ContextBlock(uint8_t mode, const std::vector<uint8_t>& modelBytes) {
    WriteBlockHeader(encoder_, mode, static_cast<uint32_t>(modelBytes.size()));
    ContextModelEncodeBytes(encoder_, modelBytes.data(), static_cast<uint32_t>(modelBytes.size()));
  }
  // A block of modes 4 and 5: L in the header, L + 2 order-0 symbols.
  void Order0Block(uint8_t mode, const std::vector<uint8_t>& symbols) {
    WriteBlockHeader(encoder_, mode, static_cast<uint32_t>(symbols.size() - 2));
    Order0Encode(encoder_, order0_, symbols.data(), static_cast<uint32_t>(symbols.size()));
  }
  void PairsBlock(const std::vector<uint8_t>& bytes) {
    WriteBlockHeader(encoder_, 0x60, static_cast<uint32_t>(bytes.size()));
    Mode6Encode(encoder_, mode6_, bytes.data(), static_cast<uint32_t>(bytes.size()));
  }

  std::vector<uint8_t> Finish() {
    encoder_.Flush();
    ContextModel::Release();
    return out_;
  }

 private:
  std::vector<uint8_t> out_;
  RangeEncoder encoder_;
  Order0Coder order0_;
  Mode6Model mode6_;
};

TEST(BlockModes, X86BlockOfAThousandBytesGivesNineHundredNinetyFour) {
  // 0x90 is a one-byte opcode: the walk leaves it alone; the filter drops
  // the last 6 bytes.
  HandChunk chunk(994);
  chunk.ContextBlock(0x21, std::vector<uint8_t>(1000, 0x90));
  chunk.PairsBlock({1, 2, 3});  // the chunk ends after the 994 bytes; not read
  std::vector<uint8_t> coded = chunk.Finish();
  EXPECT_EQ(DecodeGroupBytes(coded, kMethod, 994), std::vector<uint8_t>(994, 0x90));
  EXPECT_EQ(DecodedGroupLength(), 994u);
  EXPECT_EQ(blockState.memberOffset, 994u);
}

TEST(BlockModes, X86TargetsCountFromTheMemberOffset) {
  // A 10-byte plain block, then an x86 block whose CALL stores the absolute
  // target 0x1005: at block position 0 and member offset 10 the relative
  // operand is 0x1005 - (10 + 0 + 1 + 4) = 0xFF6.
  HandChunk chunk(10 + 5 + 1);
  chunk.ContextBlock(0x00, std::vector<uint8_t>(10, 0x41));
  chunk.ContextBlock(0x20, {0xE8, 0x00, 0x00, 0x10, 0x05, 0x90, 0, 0, 0, 0, 0, 0});
  std::vector<uint8_t> coded = chunk.Finish();
  std::vector<uint8_t> expected(10, 0x41);
  for (uint8_t b : {0xE8, 0xF6, 0x0F, 0x00, 0x00, 0x90}) expected.push_back(b);
  EXPECT_EQ(DecodeGroupBytes(coded, kMethod, 16), expected);
}

TEST(BlockModes, Order0ModesCodeTwoSymbolsMoreThanTheyKeep) {
  // Mode 0x50: L = 4 but 6 symbols; the chunk gets the 4 restored bytes and
  // the next block starts right after the sixth symbol.
  std::vector<uint8_t> symbols = {0x05, 0x10, 0x20, 0x30, 0xAA, 0xBB};
  std::vector<uint8_t> restored(symbols.begin(), symbols.begin() + 4);
  UndoPredictor(restored.data(), 4);
  EXPECT_EQ(restored[0], 0xFB);  // (0 - 5) mod 256 for the first byte

  HandChunk chunk(4 + 3);
  chunk.Order0Block(0x50, symbols);
  chunk.PairsBlock({7, 8, 9});
  std::vector<uint8_t> coded = chunk.Finish();
  std::vector<uint8_t> expected = restored;
  for (uint8_t b : {7, 8, 9}) expected.push_back(b);
  size_t consumed = 0;
  EXPECT_EQ(DecodeGroupBytes(coded, kMethod, 7, &consumed), expected);
  EXPECT_EQ(consumed, coded.size());

  // Mode 0x40: sorted bytes, then the seeds; the worked example of the
  // block sort (6E 6E 62 61 61 61 | 62 61 -> 62 61 6E 61 6E 61), then the
  // delta reversal (a running sum).
  HandChunk sorted(6);
  sorted.Order0Block(0x40, {0x6E, 0x6E, 0x62, 0x61, 0x61, 0x61, 0x62, 0x61});
  coded = sorted.Finish();
  std::vector<uint8_t> unsorted = {0x62, 0x61, 0x6E, 0x61, 0x6E, 0x61};
  std::vector<uint8_t> summed;
  uint8_t sum = 0;
  for (size_t i = 0; i < unsorted.size(); ++i) summed.push_back(sum = static_cast<uint8_t>(i == 0 ? unsorted[0] : sum + unsorted[i]));
  EXPECT_EQ(DecodeGroupBytes(coded, kMethod, 6), summed);
  // The seeds stay behind the block in the block buffer.
  EXPECT_EQ(blockState.buffer[6], 0x62);
  EXPECT_EQ(blockState.buffer[7], 0x61);
}

TEST(BlockModes, HighNibblesSevenToFifteenUseTheContextModelAlone) {
  std::vector<uint8_t> bytes = sample::RussianText(700, 3);
  for (int kind = 7; kind <= 15; ++kind) {
    uint8_t mode = static_cast<uint8_t>(kind << 4 | (kind * 5 & 0x0F));
    HandChunk chunk(700);
    chunk.ContextBlock(mode, bytes);
    std::vector<uint8_t> coded = chunk.Finish();
    EXPECT_EQ(DecodeGroupBytes(coded, kMethod, 700), bytes) << "mode " << int(mode);
  }
}

// Round trips through EncodeMember for every method and mode our encoder
// writes, on several kinds of data.
struct RoundTripCase {
  const char* data;
  uint8_t mode;
  uint32_t blockLength;
};

std::vector<uint8_t> TestData(const std::string& kind, size_t size) {
  if (kind == "text") return sample::RussianText(size, 1);
  if (kind == "random") return sample::Noise(size, 2);
  if (kind == "runs") {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; bytes.size() < size; ++i) bytes.insert(bytes.end(), std::min(size - bytes.size(), 1 + i * 7 % 300), static_cast<uint8_t>(i * 13));
    return bytes;
  }
  // 16-bit numbers, little-endian, slowly rising.
  std::vector<uint8_t> bytes;
  for (size_t i = 0; bytes.size() < size; ++i) {
    uint16_t v = static_cast<uint16_t>(i * 3 + (i % 5));
    bytes.push_back(static_cast<uint8_t>(v));
    if (bytes.size() < size) bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  return bytes;
}

TEST(BlockModes, LzpChunksRoundTrip) {
  std::vector<uint8_t> bytes = sample::RussianText(120000, 9);
  // Long repeats for the LZP stage to remove.
  bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + 50000);
  for (LzpUse use : {LzpUse::kAlways, LzpUse::kWhenShorter}) {
    for (uint8_t mode : {0x00, 0x60, 0x41, 0x18}) {
      StreamOptions options;
      options.method = 2;
      options.lzp = use;
      options.maxChunkLength = 100000;
      options.planner = FixedBlocks(mode, 30000);
      std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
      size_t consumed = 0;
      EXPECT_EQ(DecodeMemberCrc(coded, 2, static_cast<uint32_t>(bytes.size()), &consumed), Crc32(bytes))
          << "mode " << int(mode);
      EXPECT_EQ(consumed, coded.size());
    }
  }
  // Short chunks: 0 to 9 bytes, where the expansion is its prefix.
  for (size_t size = 1; size < 10; ++size) {
    std::vector<uint8_t> small(bytes.begin(), bytes.begin() + size);
    StreamOptions options;
    options.lzp = LzpUse::kAlways;
    std::vector<uint8_t> coded = EncodeGroup(small.data(), small.size(), options);
    EXPECT_EQ(DecodeGroupBytes(coded, options.method, static_cast<uint32_t>(size)), small) << size;
  }
}

// One member and one solid group of `data` in `method`, cut into blocks of
// `mode`, through our encoder and the decoder.
void ExpectRoundTrip(uint8_t method, const RoundTripCase& c, size_t size) {
  std::vector<uint8_t> bytes = TestData(c.data, size);
  StreamOptions options;
  options.method = method;
  options.maxChunkLength = 15000;
  options.planner = FixedBlocks(c.mode, c.blockLength);
  std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
  size_t consumed = 0;
  EXPECT_EQ(DecodeMemberCrc(coded, method, static_cast<uint32_t>(bytes.size()), &consumed), Crc32(bytes))
      << "method " << int(method) << " " << c.data << " mode " << int(c.mode);
  EXPECT_EQ(consumed, coded.size());

  std::vector<uint8_t> group = EncodeGroup(bytes.data(), bytes.size(), options);
  EXPECT_EQ(DecodeGroupBytes(group, method, static_cast<uint32_t>(bytes.size()), &consumed), bytes)
      << "method " << int(method) << " " << c.data << " mode " << int(c.mode);
  EXPECT_EQ(consumed, group.size());
}

TEST(BlockModes, EveryModeRoundTrips) {
  const RoundTripCase cases[] = {
      {"text", 0x00, kMaxBlockLength}, {"random", 0x00, 5000},  {"runs", 0x7F, 999},
      {"numbers", 0x60, 4096},         {"text", 0x60, 1},       {"numbers", 0xF0, 30000},
      {"text", 0x10, 20000},           {"text", 0x1A, 7000},    {"text", 0x19, 333},
      {"random", 0x12, 4000},          {"random", 0x20, 8000},  {"numbers", 0x20, 6},
      {"text", 0x21, kMaxBlockLength - 6},
      {"numbers", 0x31, 5000},         {"random", 0x3F, 999},   {"numbers", 0x41, 12000},
      {"runs", 0x45, 3},               {"numbers", 0x53, 7777}, {"random", 0x50, 0x10000},
  };
  // The methods take turns; the modes do not depend on the method.
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    ExpectRoundTrip(static_cast<uint8_t>(kFirstModelMethod + i % kLastModelMethod), cases[i], 20000 + i * 500);
  }
}

TEST(BlockModes, EveryMethodRoundTrips) {
  const RoundTripCase mixed = {"text", 0x00, 7000};
  for (uint8_t method = kFirstModelMethod; method <= kLastModelMethod; ++method) {
    ExpectRoundTrip(method, mixed, 40000);
  }
}

}  // namespace
