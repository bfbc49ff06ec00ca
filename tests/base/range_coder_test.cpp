// The range decoder against hand-worked vectors, and against its encoder on
// random symbol sequences.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "tests/support/fatal_catcher.h"
#include "tools/encoder/range_encoder.h"

namespace {

TEST(RangeDecoder, StartLoadsFourBytesAndAnEightBitFieldReadsNoMore) {
  const uint8_t bytes[] = {0x41, 0x00, 0x00, 0x00};
  UseMemoryByteSource(bytes, sizeof bytes);
  rangeDecoder.Start();
  EXPECT_EQ(rangeDecoder.code, 0x41000000u);
  EXPECT_EQ(rangeDecoder.DecodeUniform(8), 65u);
  // range 0x00FFFFFF; low = 65 * range and low + range differ in the top
  // byte, so Normalize stops at once.
  EXPECT_EQ(rangeDecoder.range, 0x00FFFFFFu);
  EXPECT_EQ(rangeDecoder.low, 65u * 0x00FFFFFFu);
  EXPECT_EQ(MemoryBytesConsumed(), 4u);
}

TEST(RangeDecoder, ChunkEndingInsideItsFirstFourBytesIsUnexpectedEnd) {
  for (size_t available = 0; available < 4; ++available) {
    const uint8_t bytes[] = {1, 2, 3};
    UseMemoryByteSource(bytes, available);
    EXPECT_EQ(fatal::MessageOf([] { rangeDecoder.Start(); }), "Unexpected end of file!") << available;
  }
}

TEST(RangeDecoder, FourteenBitShiftRightAfterStartDividesBy0x3FFFF) {
  struct Case {
    uint8_t bytes[4];
    uint32_t value;
  };
  const Case cases[] = {
      {{0x00, 0x03, 0xFF, 0xFE}, 0},      // just below one step
      {{0x00, 0x03, 0xFF, 0xFF}, 1},      // exactly 0x3FFFF
      {{0x7F, 0xFF, 0xFF, 0xFF}, 8192},   // the middle: 0x7FFFFFFF / 0x3FFFF
      {{0xFF, 0xFF, 0xFF, 0xFF}, 16384},  // a damaged stream can give the total itself
  };
  for (const Case& c : cases) {
    UseMemoryByteSource(c.bytes, 4);
    rangeDecoder.Start();
    EXPECT_EQ(rangeDecoder.GetFreqShift(14), c.value);
    EXPECT_EQ(rangeDecoder.range, 0x3FFFFu);
  }
}

TEST(RangeDecoder, SmallRangeStraddlingTopBytesIsCutBeforeTheShift) {
  // low and low + range differ in the top byte while range < 2^15: range
  // becomes (0 - low) & 0x7FFF = 0x1000, then one byte is shifted in.
  const uint8_t next[] = {0xAB};
  UseMemoryByteSource(next, 1);
  rangeDecoder.low = 0x12FFF000u;
  rangeDecoder.range = 0x2000u;
  rangeDecoder.code = 0x12FFF800u;
  rangeDecoder.Decode(0, 1);
  EXPECT_EQ(MemoryBytesConsumed(), 1u);
  EXPECT_EQ(rangeDecoder.range, 0x1000u << 8);
  EXPECT_EQ(rangeDecoder.low, 0xFFF00000u);
  EXPECT_EQ(rangeDecoder.code, 0xFFF800ABu);
}

TEST(RangeDecoder, AgreeingTopBytesShiftUntilRangeIsLargeAgain) {
  // Top bytes agree: shift without a cut, twice, until they differ.
  const uint8_t next[] = {0x11, 0x22, 0x33};
  UseMemoryByteSource(next, sizeof next);
  rangeDecoder.low = 0x12340000u;
  rangeDecoder.range = 0x100u;
  rangeDecoder.code = 0x12340080u;
  rangeDecoder.Decode(0, 1);
  EXPECT_EQ(MemoryBytesConsumed(), 2u);
  EXPECT_EQ(rangeDecoder.range, 0x1000000u);
  EXPECT_EQ(rangeDecoder.low, 0u);
  EXPECT_EQ(rangeDecoder.code, 0x00801122u);
}

// One coded symbol: its interval and how its total is given.
struct Symbol {
  bool shift;      // total 2^bits (GetFreqShift) or `total` (GetFreq)
  uint32_t total;  // bits when shift is set
  uint32_t cumFreq;
  uint32_t freq;
};

std::vector<Symbol> RandomSymbols(std::mt19937& random, size_t count) {
  std::vector<Symbol> symbols;
  for (size_t i = 0; i < count; ++i) {
    Symbol s;
    s.shift = random() % 2 == 0;
    uint32_t total;
    if (s.shift) {
      s.total = 1 + random() % 15;
      total = 1u << s.total;
    } else {
      // Mostly small totals, sometimes the largest.
      s.total = random() % 4 == 0 ? (1u << 15) - random() % 3 : 1 + random() % 3000;
      total = s.total;
    }
    // Skewed intervals: often a tiny one at the far end, sometimes nearly all.
    uint32_t a = random() % total, b = random() % total;
    if (a > b) std::swap(a, b);
    switch (random() % 3) {
      case 0: s.cumFreq = a; s.freq = b - a + 1; break;
      case 1: s.cumFreq = total - 1; s.freq = 1; break;
      default: s.cumFreq = 0; s.freq = total - random() % (total < 2 ? 1 : 2); break;
    }
    symbols.push_back(s);
  }
  return symbols;
}

void EncodeChunk(std::vector<uint8_t>& out, const std::vector<Symbol>& symbols) {
  RangeEncoder encoder(out);
  encoder.Start();
  for (const Symbol& s : symbols) {
    if (s.shift) {
      encoder.EncodeShift(s.cumFreq, s.freq, s.total);
    } else {
      encoder.Encode(s.cumFreq, s.freq, s.total);
    }
  }
  encoder.Flush();
}

void ExpectChunkDecodes(const std::vector<Symbol>& symbols) {
  rangeDecoder.Start();
  for (size_t i = 0; i < symbols.size(); ++i) {
    const Symbol& s = symbols[i];
    uint32_t value = s.shift ? rangeDecoder.GetFreqShift(s.total) : rangeDecoder.GetFreq(s.total);
    ASSERT_GE(value, s.cumFreq) << "symbol " << i;
    ASSERT_LT(value, s.cumFreq + s.freq) << "symbol " << i;
    rangeDecoder.Decode(s.cumFreq, s.freq);
  }
}

TEST(RangeCoder, RandomSequencesRoundTripAndUseExactlyTheWrittenBytes) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 200; ++round) {
    // Several chunks back to back, as in a member: each decoder Start must
    // begin on the first byte after the previous chunk.
    std::vector<std::vector<Symbol>> chunks;
    std::vector<uint8_t> coded;
    std::vector<size_t> ends;
    int chunkCount = 1 + round % 3;
    for (int c = 0; c < chunkCount; ++c) {
      chunks.push_back(RandomSymbols(random, random() % 2000));
      EncodeChunk(coded, chunks.back());
      ends.push_back(coded.size());
    }
    UseMemoryByteSource(coded.data(), coded.size());
    for (int c = 0; c < chunkCount; ++c) {
      ExpectChunkDecodes(chunks[c]);
      ASSERT_EQ(MemoryBytesConsumed(), ends[c]) << "round " << round << " chunk " << c;
    }
  }
}

TEST(RangeCoder, EmptyChunkIsItsFourFlushBytes) {
  std::vector<uint8_t> coded;
  EncodeChunk(coded, {});
  EXPECT_EQ(coded, (std::vector<uint8_t>{0, 0, 0, 0}));
}

}  // namespace
