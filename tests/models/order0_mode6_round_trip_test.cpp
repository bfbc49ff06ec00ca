// Round trips through the builder's encoders and the program's decoders:
// every kind of data in modes 4, 5 and 6, blocks of 0, 1 and 2 bytes up to
// the largest, and members of several blocks and chunks that carry the
// coders' state from block to block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/models/member_codec.h"
#include "tests/support/sample_data.h"

namespace {

using member::Block;
using member::Mode;

constexpr uint32_t kLargestBlock = 524287;  // L has 19 bits

const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::kSorted: return "sorted";
    case Mode::kOrder0: return "order0";
    case Mode::kMode6: return "mode6";
  }
  return "?";
}

// Encodes, decodes, and checks the bytes, the stream's length (the decoder
// reads exactly what the encoder wrote) and the coders' final states.
void ExpectRoundTrip(const std::vector<Block>& blocks) {
  Order0Coder order0;
  Mode6Model mode6;
  std::vector<uint8_t> stream = member::Encode(blocks, order0, mode6);
  std::vector<std::vector<uint8_t>> decoded = member::Decode(blocks, stream);
  ASSERT_EQ(decoded.size(), blocks.size());
  for (size_t b = 0; b < blocks.size(); ++b)
    ASSERT_TRUE(decoded[b] == blocks[b].bytes) << "block " << b << " (" << ModeName(blocks[b].mode) << ", "
                                               << blocks[b].bytes.size() << " bytes)";
  EXPECT_EQ(MemoryBytesConsumed(), stream.size());
  EXPECT_EQ(std::memcmp(order0.frequency, order0Coder.frequency, sizeof order0.frequency), 0);
  EXPECT_EQ(order0.frequencySum, order0Coder.frequencySum);
  EXPECT_EQ(std::memcmp(mode6.entry, mode6Model.entry, sizeof mode6.entry), 0);
}

struct SingleCase {
  Mode mode;
  sample::Kind kind;
  uint32_t length;
};

class SingleBlock : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleBlock, RoundTrips) {
  const SingleCase& c = GetParam();
  ExpectRoundTrip({Block{c.mode, sample::Make(c.kind, c.length, c.length + 3)}});
}

std::vector<SingleCase> SingleCases() {
  std::vector<SingleCase> cases;
  for (Mode mode : {Mode::kSorted, Mode::kOrder0, Mode::kMode6}) {
    for (sample::Kind kind : {sample::Kind::kText, sample::Kind::kBinary, sample::Kind::kRuns,
                              sample::Kind::kRandom, sample::Kind::kZeros})
      for (uint32_t length : {0u, 1u, 2u, 3u, 7u, 1000u, 70000u}) cases.push_back({mode, kind, length});
    cases.push_back({mode, sample::Kind::kText, kLargestBlock});
    cases.push_back({mode, sample::Kind::kRandom, kLargestBlock});
    cases.push_back({mode, sample::Kind::kZeros, kLargestBlock});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, SingleBlock, ::testing::ValuesIn(SingleCases()),
                         [](const ::testing::TestParamInfo<SingleCase>& info) {
                           return std::string(ModeName(info.param.mode)) + "_" + sample::KindName(info.param.kind) +
                                  "_" + std::to_string(info.param.length);
                         });

TEST(Member, BlocksOfEveryModeShareTheCoderStateAcrossBlocksAndChunks) {
  std::vector<Block> blocks;
  const sample::Kind kinds[] = {sample::Kind::kText, sample::Kind::kBinary, sample::Kind::kRuns,
                                sample::Kind::kRandom, sample::Kind::kZeros};
  const Mode modes[] = {Mode::kSorted, Mode::kOrder0, Mode::kMode6};
  sample::Random noise(99);
  for (uint32_t b = 0; b < 40; ++b) {
    uint32_t length = noise.Below(4) == 0 ? noise.Below(3) : noise.Below(20000);
    Block block{modes[b % 3], sample::Make(kinds[noise.Below(5)], length, b + 1)};
    block.startsChunk = noise.Below(6) == 0;
    blocks.push_back(block);
  }
  ExpectRoundTrip(blocks);
}

TEST(Member, LargestBlocksInARow) {
  ExpectRoundTrip({Block{Mode::kSorted, sample::Make(sample::Kind::kText, kLargestBlock, 1)},
                   Block{Mode::kSorted, sample::Make(sample::Kind::kBinary, kLargestBlock, 2)},
                   Block{Mode::kOrder0, sample::Make(sample::Kind::kRuns, kLargestBlock, 3), true},
                   Block{Mode::kMode6, sample::Make(sample::Kind::kText, kLargestBlock, 4)},
                   Block{Mode::kMode6, sample::Make(sample::Kind::kRuns, kLargestBlock, 5), true}});
}

TEST(Member, TheStateCarriedOverChangesTheCoding) {
  // The same block codes differently once the coders have adapted: the
  // decoder must be in step with the member's history, not just the block.
  std::vector<uint8_t> text = sample::Make(sample::Kind::kText, 5000, 8);
  for (Mode mode : {Mode::kSorted, Mode::kOrder0, Mode::kMode6}) {
    Order0Coder order0;
    Mode6Model mode6;
    std::vector<uint8_t> alone = member::Encode({Block{mode, text}}, order0, mode6);
    std::vector<uint8_t> after = member::Encode({Block{mode, text}, Block{mode, text, true}}, order0, mode6);
    EXPECT_LT(after.size() - alone.size(), alone.size()) << ModeName(mode);
    ExpectRoundTrip({Block{mode, text}, Block{mode, text, true}});
  }
}

TEST(Member, ModeFiveLeavesItsTwoExtraSymbolsBehindTheBlock) {
  // Our encoder repeats the last byte as the two symbols the decoder skips.
  const uint8_t block[] = {3, 1, 4, 1, 5};
  std::vector<uint8_t> stream;
  RangeEncoder encoder(stream);
  Order0Coder coder;
  coder.Reset();
  encoder.Start();
  EncodeOrder0Block(encoder, coder, block, 5);
  encoder.Flush();
  UseMemoryByteSource(stream.data(), stream.size());
  rangeDecoder.Start();
  order0Coder.Reset();
  std::vector<uint8_t> buffer(7, 0xEE);
  order0Coder.Decode(buffer.data(), 7);
  EXPECT_EQ(buffer, (std::vector<uint8_t>{3, 1, 4, 1, 5, 5, 5}));
  EXPECT_EQ(MemoryBytesConsumed(), stream.size());
}

}  // namespace
