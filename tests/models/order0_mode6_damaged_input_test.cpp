// Damaged input: the decoders of modes 4, 5 and 6 and the block-sort
// inversion on random and mutated data stay inside their buffers (the
// sanitizer build checks every access), finish, and give only what the
// damage allows. The order-0 decoder's
// search for values at or above the sum is checked against the plain walk
// around the table that it shortens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "tests/models/member_codec.h"
#include "models/block_sort.h"
#include "models/mode6_model.h"
#include "models/order0_coder.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/block_sort_forward.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The symbol search as a byte-by-byte walk: from byte 0, on around the
// table (the running sum in 32 bits) until the sum passes the value.
void WalkingOrder0Decode(Order0Coder& coder, uint8_t* out, uint32_t count) {
  Order0Run state;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t value = rangeDecoder.GetFreq(coder.frequencySum) & 0xFFFFu;
    uint8_t s = 0;
    uint32_t high = coder.frequency[0];
    while (high <= value) {
      ++s;
      high += coder.frequency[s];
    }
    rangeDecoder.Decode(high - coder.frequency[s], coder.frequency[s]);
    coder.Update(state, s);
    out[i] = s;
  }
}

// Random bytes, with enough of them that no decoder runs out: every symbol
// reads at most a few bytes.
Bytes RandomStream(uint32_t symbols, uint32_t seed) {
  return sample::Make(sample::Kind::kRandom, 16 + symbols * 12, seed);
}

TEST(Order0Damage, AValueAboveTheSumWrapsAroundTheTable) {
  // 0xFFFFFFFF / (0xFFFFFFFF / 4096) is 4096: one whole turn, then byte 0,
  // at the interval [4096, 4112).
  Bytes stream = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  UseMemoryByteSource(stream.data(), stream.size());
  rangeDecoder.Start();
  order0Coder.Reset();
  uint8_t out = 0xEE;
  order0Coder.Decode(&out, 1);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(rangeDecoder.low, 4096u * 0xFFFFFu);
  EXPECT_EQ(rangeDecoder.range, 16u * 0xFFFFFu);
  EXPECT_EQ(MemoryBytesConsumed(), 4u);
}

TEST(Order0Damage, RandomStreamsDecodeLikeTheWalkAroundTheTable) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const uint32_t count = 3000;
    Bytes stream = RandomStream(count, seed);
    // Start from adapted counts now and then, so the sum is not always 4096.
    Order0Coder walking;
    walking.Reset();
    Order0Run warm;
    for (uint32_t k = 0; k < seed * 97; ++k) walking.Update(warm, static_cast<uint8_t>(k * k >> 3));
    order0Coder = walking;

    Bytes expected(count), actual(count);
    UseMemoryByteSource(stream.data(), stream.size());
    rangeDecoder.Start();
    WalkingOrder0Decode(walking, expected.data(), count);
    size_t walkedBytes = MemoryBytesConsumed();
    RangeDecoder walkedState = rangeDecoder;

    UseMemoryByteSource(stream.data(), stream.size());
    rangeDecoder.Start();
    order0Coder.Decode(actual.data(), count);
    ASSERT_EQ(actual, expected) << "seed " << seed;
    ASSERT_EQ(MemoryBytesConsumed(), walkedBytes);
    ASSERT_EQ(rangeDecoder.low, walkedState.low);
    ASSERT_EQ(rangeDecoder.range, walkedState.range);
    ASSERT_EQ(std::memcmp(order0Coder.frequency, walking.frequency, sizeof walking.frequency), 0);
  }
}

TEST(Mode6Damage, RandomStreamsKeepTheTableInRange) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const uint32_t count = 5000;
    Bytes stream = RandomStream(count * 2, seed);
    Bytes out(count);
    UseMemoryByteSource(stream.data(), stream.size());
    rangeDecoder.Start();
    mode6Model.Reset();
    mode6Model.Decode(out.data(), count);
    for (const Mode6Entry& e : mode6Model.entry) ASSERT_LE(e.count, kMode6MaxCount);
  }
}

TEST(BlockSortDamage, RandomSortedBytesAndSeedsStayInTheBlock) {
  sample::Random noise(5);
  for (uint32_t trial = 0; trial < 400; ++trial) {
    uint32_t length = trial < 20 ? trial : noise.Below(trial < 380 ? 600 : 200000);
    // Few distinct bytes make long groups; many make empty ones.
    uint32_t alphabet = 1 + noise.Below(trial % 2 ? 4 : 256);
    // Exactly the room the block needs, so any stray access is seen.
    auto* buffer = new uint8_t[length + 2];
    for (uint32_t j = 0; j < length + 2; ++j) buffer[j] = static_cast<uint8_t>(noise.Below(alphabet) * 37);
    uint8_t seeds[2] = {buffer[length], buffer[length + 1]};
    InvertBlockSort(buffer, length);
    EXPECT_EQ(buffer[length], seeds[0]);
    EXPECT_EQ(buffer[length + 1], seeds[1]);
    delete[] buffer;
  }
}

TEST(BlockSortDamage, MutatedSortedBlocksStayInTheBlock) {
  sample::Random noise(6);
  for (uint32_t trial = 0; trial < 200; ++trial) {
    auto kind = static_cast<sample::Kind>(trial % 5);
    Bytes block = sample::Make(kind, 2 + noise.Below(3000), trial);
    Bytes sorted = BlockSortForward(block.data(), static_cast<uint32_t>(block.size()));
    uint32_t flips = 1 + noise.Below(4);
    for (uint32_t f = 0; f < flips; ++f) sorted[noise.Below(static_cast<uint32_t>(sorted.size()))] ^= 1 + noise.Below(255);
    const auto length = static_cast<uint32_t>(block.size());
    auto* buffer = new uint8_t[sorted.size()];
    std::copy(sorted.begin(), sorted.end(), buffer);
    InvertBlockSort(buffer, length);
    // The seeds open the block and stay behind it; every other byte is one
    // of the sorted bytes, or 0 where a damaged group ran out.
    EXPECT_EQ(buffer[0], sorted[length]) << "trial " << trial;
    EXPECT_EQ(buffer[1], sorted[length + 1]) << "trial " << trial;
    EXPECT_EQ(buffer[length], sorted[length]) << "trial " << trial;
    EXPECT_EQ(buffer[length + 1], sorted[length + 1]) << "trial " << trial;
    bool present[256] = {};
    present[0] = true;
    for (uint32_t j = 0; j < length; ++j) present[sorted[j]] = true;
    for (uint32_t j = 2; j < length; ++j) ASSERT_TRUE(present[buffer[j]]) << "trial " << trial << " byte " << j;
    delete[] buffer;
  }
}

TEST(MemberDamage, MutatedMembersDecodeWithoutStrayAccess) {
  // Valid members of every mode with a few bytes changed, decoded into
  // buffers of exactly the block's room; the stream gets zero padding so
  // that a decoder thrown off its course still has bytes to read.
  sample::Random noise(7);
  for (uint32_t trial = 0; trial < 60; ++trial) {
    std::vector<member::Block> blocks;
    for (uint32_t b = 0; b < 4; ++b) {
      auto mode = static_cast<member::Mode>((trial + b) % 3);
      blocks.push_back({mode, sample::Make(static_cast<sample::Kind>(noise.Below(5)), noise.Below(4000), trial * 4 + b)});
    }
    Order0Coder order0;
    Mode6Model mode6;
    Bytes stream = member::Encode(blocks, order0, mode6);
    std::vector<size_t> blockEnds;
    member::Decode(blocks, stream, &blockEnds);
    uint32_t flips = 1 + noise.Below(3);
    size_t firstChange = stream.size();
    for (uint32_t f = 0; f < flips; ++f) {
      size_t at = noise.Below(static_cast<uint32_t>(stream.size()));
      stream[at] ^= static_cast<uint8_t>(1 + noise.Below(255));
      firstChange = std::min(firstChange, at);
    }
    stream.resize(stream.size() + 20 * 4000 * 4, 0);
    std::vector<Bytes> decoded = member::Decode(blocks, stream);
    // Every block has its length, and the blocks decoded from bytes before
    // the first change come out as they went in.
    ASSERT_EQ(decoded.size(), blocks.size());
    for (size_t b = 0; b < blocks.size(); ++b) {
      EXPECT_EQ(decoded[b].size(), blocks[b].bytes.size());
      if (blockEnds[b] <= firstChange) {
        EXPECT_EQ(decoded[b], blocks[b].bytes) << "trial " << trial << " block " << b;
      }
    }
  }
}

}  // namespace
