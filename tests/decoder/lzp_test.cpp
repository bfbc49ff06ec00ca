#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decoder/lzp_expand.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/lzp_encoder.h"

namespace {

// Expands into a buffer of exactly A + headroom bytes (ASan sees any
// overrun) and returns the A result bytes.
std::vector<uint8_t> Expand(const std::vector<uint8_t>& coded, uint32_t length) {
  std::vector<uint8_t> out(size_t(length) + kLzpOutputHeadroom);
  std::vector<uint32_t> table(kLzpTableSize);
  // The coded bytes alone, without the chunk's headroom: nothing past B may
  // be read.
  uint8_t* exact = static_cast<uint8_t*>(std::malloc(coded.size() ? coded.size() : 1));
  if (!coded.empty()) std::memcpy(exact, coded.data(), coded.size());
  ExpandLzpInto(exact, uint32_t(coded.size()), out.data(), length, table.data());
  std::free(exact);
  out.resize(length);
  return out;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Eight prefix bytes and the 56 that the all-zero table predicts from
// position 0 (the prefix repeated), then a length code: the output repeats
// the prefix for 64 + n bytes (the copy overlaps its source).
const std::vector<uint8_t> kVerified = sample::Repeat("abcdefgh", 64);

struct LengthCodeCase {
  std::vector<uint8_t> code;
  uint32_t count;
};

class LzpLengthCode : public ::testing::TestWithParam<LengthCodeCase> {};

TEST_P(LzpLengthCode, CopiesTheCodedCountRepeatingThePattern) {
  const LengthCodeCase& c = GetParam();
  uint32_t length = 64 + c.count;
  EXPECT_EQ(Expand(Concat(kVerified, c.code), length), sample::Repeat("abcdefgh", length));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, LzpLengthCode,
    ::testing::Values(LengthCodeCase{{0}, 0}, LengthCodeCase{{254}, 254},
                      LengthCodeCase{{255, 0, 0}, 255}, LengthCodeCase{{255, 255, 254}, 255 + 65534},
                      LengthCodeCase{{255, 255, 255, 0, 0, 1}, 255 + 65535 + 1}));

TEST(Lzp, AtMostEightCodedBytesAreTheOutput) {
  for (uint32_t b = 0; b <= 8; ++b) {
    std::vector<uint8_t> coded = sample::Noise(b, 11);
    EXPECT_EQ(Expand(coded, b), coded) << b;
  }
}

TEST(Lzp, FiftyFiveMatchesAndAMismatchCostOneLiteral) {
  // 8 + 55 bytes follow the prediction, then 'X': every byte stays literal.
  std::vector<uint8_t> coded = sample::Repeat("abcdefgh", 63);
  coded.push_back('X');
  coded.push_back('Y');
  EXPECT_EQ(Expand(coded, uint32_t(coded.size())), coded);
}

// The table index of the 8 bytes before the output end, worked by hand:
// h = (last 4 bytes LE) ^ (the 4 before, LE), ((h >> 15) ^ h ^ (h << 3)) & 0xFFFF.
struct HashCase {
  std::vector<uint8_t> window;
  uint32_t index;
};

class LzpHash : public ::testing::TestWithParam<HashCase> {};

TEST_P(LzpHash, IndexOfTheEightBytesBeforeTheEnd) {
  const HashCase& c = GetParam();
  EXPECT_EQ(LzpHashIndex(c.window.data() + c.window.size()), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Worked, LzpHash,
    ::testing::Values(
        // h = 0x08070605 ^ 0x04030201 = 0x0C040404: 0x1808 ^ 0x0404 ^ 0x2020.
        HashCase{{1, 2, 3, 4, 5, 6, 7, 8}, 0x3C2C},
        // h = 0xFFFFFFFF: 0x1FFFF ^ 0xFFFFFFFF ^ 0xFFFFFFF8, the shift left wraps.
        HashCase{{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 0xFFF8},
        // Only the last 8 bytes count.
        HashCase{{9, 9, 1, 2, 3, 4, 5, 6, 7, 8}, 0x3C2C}));

TEST(Lzp, AFailedVerificationStillTakesTheTableEntry) {
  // At output 8 the window ABCDEFGH predicts position 0 ('A'), the coded 'Z'
  // fails, and the entry becomes 8. The window before the second ABCDEFGH
  // (stuvwxyz) was last seen before a 'b', so that verification fails too.
  // After the second ABCDEFGH (output 73) the entry still says 8: the next
  // 56 coded bytes (Z and Q) verify against positions 8 to 63 and the length
  // code 3 copies positions 64 to 66 ("zAB"). An entry kept at 0 would have
  // failed at 'Z' against 'A' and let 3 through as a literal. The filler of
  // Q is chosen so that no other window of the chunk takes that entry.
  const std::string q = "cdefghijstuvwxyzbuSYel^RnMrZg[dOTfU]kqPKphIm_LWcstuvwxy";
  ASSERT_EQ(q.size(), 55u);
  const std::string once = "ABCDEFGHZ" + q + "z";
  std::string coded = once + "ABCDEFGHZ" + q;
  coded.push_back(3);
  const std::string expected = once + "ABCDEFGHZ" + q + "zAB";
  std::vector<uint8_t> out = Expand(std::vector<uint8_t>(coded.begin(), coded.end()), uint32_t(expected.size()));
  EXPECT_EQ(std::string(out.begin(), out.end()), expected);
}

TEST(Lzp, ACopyLongerThanTheRoomStopsAtA) {
  EXPECT_EQ(Expand(Concat(kVerified, {200}), 100), sample::Repeat("abcdefgh", 100));
}

TEST(Lzp, BytesCodedAfterAFullOutputReplaceTheLastByte) {
  std::vector<uint8_t> out = Expand(Concat(kVerified, {0, 'X', 'Y', 'Z'}), 64);
  std::vector<uint8_t> expected = sample::Repeat("abcdefgh", 64);
  expected[63] = 'Z';
  EXPECT_EQ(out, expected);
}

TEST(Lzp, AChunkEndingInsideALengthCodeStopsThere) {
  for (std::vector<uint8_t> cut : {std::vector<uint8_t>{255}, {255, 1}, {255, 255, 255, 0, 0}}) {
    std::vector<uint8_t> out = Expand(Concat(kVerified, cut), 1000);
    std::vector<uint8_t> expected = sample::Repeat("abcdefgh", 64);
    expected.resize(1000, 0);
    EXPECT_EQ(out, expected);
  }
}

// What an expansion gives when no 56 coded bytes in a row are predicted:
// every coded byte is a literal, the first 8 only while A has room for
// them, the later ones on the last byte once the output is full, and zero
// where nothing was written.
std::vector<uint8_t> LiteralExpansion(const std::vector<uint8_t>& coded, uint32_t length) {
  std::vector<uint8_t> out(length, 0);
  for (size_t i = 0; i < coded.size(); ++i) {
    if (i < kLzpPrefixLength) {
      if (i < length) out[i] = coded[i];
    } else if (length > kLzpPrefixLength) {
      out[std::min<size_t>(i, length - 1)] = coded[i];
    }
  }
  return out;
}

TEST(Lzp, DamagedHeadersStayInsideTheBuffers) {
  // A below the prefix, A of 0, B below 8 with a larger A, and noise.
  for (uint32_t length : {0u, 1u, 5u, 8u, 9u, 100u}) {
    for (uint32_t b : {0u, 3u, 8u, 9u, 64u, 500u}) {
      std::vector<uint8_t> coded = sample::Noise(b, length * 31 + b);
      EXPECT_EQ(Expand(coded, length), LiteralExpansion(coded, length)) << "A " << length << " B " << b;
      // The pattern, with a length code cut off at the end: the output is
      // the pattern as far as it got, then zeros; a full output may end in
      // a 255 taken as a literal (bytes coded behind a full output replace
      // its last byte). A pattern too short to verify is all literals.
      std::vector<uint8_t> pattern = Concat(sample::Repeat("abcdefgh", b), {255, 255});
      std::vector<uint8_t> out = Expand(pattern, length);
      if (b < kLzpMinMatch + kLzpPrefixLength) {
        EXPECT_EQ(out, LiteralExpansion(pattern, length)) << "A " << length << " B " << b;
      } else {
        size_t written = 0;
        while (written < out.size() && out[written] == "abcdefgh"[written % 8]) ++written;
        if (written + 1 == out.size() && out.back() == 255) ++written;
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + written, out.end()), std::vector<uint8_t>(length - written, 0))
            << "A " << length << " B " << b;
      }
    }
  }
}

TEST(Lzp, RandomCodedDataNeverOverruns) {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    std::vector<uint8_t> coded = sample::Noise(seed * 13 % 3000, seed);
    // Mostly-predictable data so that verifications succeed now and then.
    for (size_t i = 8; i < coded.size(); ++i) {
      if (coded[i] & 1) coded[i] = coded[i - 8];
    }
    // Every output byte is a coded byte, a copy of one, or never written.
    bool isCoded[256] = {};
    isCoded[0] = true;
    for (uint8_t byte : coded) isCoded[byte] = true;
    uint32_t length = seed * 7 % 2000;
    std::vector<uint8_t> out = Expand(coded, length);
    ASSERT_EQ(out.size(), length);
    for (uint32_t j = 0; j < length; ++j) ASSERT_TRUE(isCoded[out[j]]) << "seed " << seed << " byte " << j;
  }
}

class LzpRoundTrip : public ::testing::TestWithParam<std::vector<uint8_t>> {};

TEST_P(LzpRoundTrip, EncodeThenExpandGivesTheInput) {
  const std::vector<uint8_t>& data = GetParam();
  std::vector<uint8_t> coded = EncodeLzp(data.data(), uint32_t(data.size()));
  EXPECT_EQ(Expand(coded, uint32_t(data.size())), data);
}

std::vector<std::vector<uint8_t>> RoundTripInputs() {
  std::vector<std::vector<uint8_t>> all = sample::Varied();
  // Copies that end exactly at A, overlapping periods, and lengths around
  // the first verification and each length code's boundaries.
  for (uint32_t length : {9u, 63u, 64u, 65u, 64u + 254u, 64u + 255u, 64u + 256u,
                          64u + 255u + 65534u, 64u + 255u + 65535u, 64u + 255u + 65536u}) {
    all.push_back(sample::Repeat("abcdefgh", length));
  }
  all.push_back(sample::Repeat("z", 300));
  // Long repeats of noise far apart, with a changed byte inside one.
  std::vector<uint8_t> noise = sample::Noise(5000, 77);
  std::vector<uint8_t> mixed = Concat(Concat(noise, sample::Noise(3000, 78)), noise);
  mixed[9000] ^= 1;
  all.push_back(Concat(mixed, noise));
  return all;
}

INSTANTIATE_TEST_SUITE_P(Inputs, LzpRoundTrip, ::testing::ValuesIn(RoundTripInputs()));

TEST(Lzp, RepeatsCodeShorter) {
  std::vector<uint8_t> noise = sample::Noise(20000, 5);
  std::vector<uint8_t> data = Concat(noise, noise);
  std::vector<uint8_t> coded = EncodeLzp(data.data(), uint32_t(data.size()));
  EXPECT_LT(coded.size(), 20100u);
  EXPECT_EQ(Expand(coded, uint32_t(data.size())), data);
}

TEST(Lzp, ExpandLzpTakesTheChunkBufferAndReturnsTheResult) {
  std::vector<uint8_t> data = sample::Repeat("Hello, world! ", 3000);
  std::vector<uint8_t> coded = EncodeLzp(data.data(), uint32_t(data.size()));
  uint8_t* chunk = static_cast<uint8_t*>(std::malloc(coded.size() + 10000));
  std::memcpy(chunk, coded.data(), coded.size());
  uint8_t* out = ExpandLzp(chunk, uint32_t(coded.size()), uint32_t(data.size()));
  EXPECT_EQ(std::vector<uint8_t>(out, out + data.size()), data);
  std::free(out);
}

}  // namespace
