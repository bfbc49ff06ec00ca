// The order-0 coder of block modes 4 and 5: its start state, its increments
// along runs, the halving of the counts, and the decoder against hand-built
// streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/order0_coder.h"
#include "tools/encoder/order0_encoder.h"
#include "tools/encoder/range_encoder.h"

namespace {

TEST(Order0Coder, ResetGivesEveryByteSixteenOf4096) {
  Order0Coder coder;
  coder.Reset();
  for (unsigned s = 0; s < 256; ++s) ASSERT_EQ(coder.frequency[s], 16u) << s;
  EXPECT_EQ(coder.frequencySum, 4096u);
  for (unsigned g = 0; g < kOrder0Groups; ++g) EXPECT_EQ(coder.groupSum[g], 256u) << g;
}

// Right after the decoder's start, range / 4096 is 0xFFFFF, so a code of
// v x 2^20 yields the value v, which selects byte v / 16.
struct ValueCase {
  uint32_t value;
  uint8_t byte;
};

class Order0FreshValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Order0FreshValue, SelectsValueOverSixteen) {
  uint32_t code = GetParam().value << 20;
  std::vector<uint8_t> stream = {static_cast<uint8_t>(code >> 24), static_cast<uint8_t>(code >> 16), 0, 0, 0, 0, 0, 0};
  UseMemoryByteSource(stream.data(), stream.size());
  rangeDecoder.Start();
  order0Coder.Reset();
  uint8_t out = 0xEE;
  order0Coder.Decode(&out, 1);
  EXPECT_EQ(out, GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Table, Order0FreshValue,
                         ::testing::Values(ValueCase{0, 0}, ValueCase{15, 0}, ValueCase{16, 1}, ValueCase{100, 6},
                                           ValueCase{2048, 128}, ValueCase{4079, 254}, ValueCase{4080, 255},
                                           ValueCase{4095, 255}),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                           return "value_" + std::to_string(info.param.value);
                         });

// The increments along a block, from its start (last = 0, run = 0).
struct RunCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> increments;
};

class Order0Increments : public ::testing::TestWithParam<RunCase> {};

TEST_P(Order0Increments, FollowTheRun) {
  const RunCase& c = GetParam();
  Order0Run run;
  for (size_t i = 0; i < c.bytes.size(); ++i)
    EXPECT_EQ(Order0Coder::NextIncrement(run, c.bytes[i]), c.increments[i]) << c.name << " byte " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Order0Increments,
    ::testing::Values(
        RunCase{"zeros", std::vector<uint8_t>(40, 0),
                {4, 4, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 8, 8, 8, 8, 8, 8, 8, 8}},
        RunCase{"sevens", {7, 7, 7, 7, 7, 7}, {4, 4, 4, 4, 4, 5}},
        RunCase{"run broken", {7, 7, 7, 7, 7, 7, 3, 3, 7}, {4, 4, 4, 4, 4, 5, 4, 4, 4}},
        RunCase{"alternating", {1, 2, 1, 2, 0, 0}, {4, 4, 4, 4, 4, 4}}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// The sum limit: the count of byte 0 raised so that the sum is `sum`, two
// odd counts (3 and 29, which keep the other counts' total at 255 x 16), then
// a new byte 5 with increment 4. Halving rounds up: 11,917 -> 5,959, 20 -> 10,
// 3 -> 2, 29 -> 15, 16 -> 8.
struct HalvingCase {
  uint32_t sum;
  uint32_t sumAfter;  // the new total when the counts are halved, else sum + 4
  bool halves;
};

class Order0Halving : public ::testing::TestWithParam<HalvingCase> {};

TEST_P(Order0Halving, OnlyAboveSixteenThousand) {
  const HalvingCase& c = GetParam();
  Order0Coder coder;
  coder.Reset();
  coder.frequency[9] = 3;
  coder.frequency[10] = 29;
  coder.frequency[0] = static_cast<uint16_t>(c.sum - 255 * 16);
  coder.Recount();
  ASSERT_EQ(coder.frequencySum, c.sum);
  Order0Run run;
  coder.Update(run, 5);
  EXPECT_EQ(coder.frequencySum, c.sumAfter);
  EXPECT_EQ(coder.frequency[5], c.halves ? 10u : 20u);
  EXPECT_EQ(coder.frequency[9], c.halves ? 2u : 3u);
  EXPECT_EQ(coder.frequency[10], c.halves ? 15u : 29u);
  EXPECT_EQ(coder.frequency[1], c.halves ? 8u : 16u);
  EXPECT_EQ(coder.frequency[0], c.halves ? (c.sum - 4080 + 1) / 2 : c.sum - 4080);
}

INSTANTIATE_TEST_SUITE_P(Table, Order0Halving,
                         ::testing::Values(HalvingCase{15997, 8002, true}, HalvingCase{15996, 16000, false},
                                           HalvingCase{12000, 12004, false}, HalvingCase{16000, 8003, true}),
                         [](const ::testing::TestParamInfo<HalvingCase>& info) {
                           return "sum_" + std::to_string(info.param.sum);
                         });

TEST(Order0Coder, CountsAdaptAcrossBlocksButTheRunRestarts) {
  Order0Coder coder;
  coder.Reset();
  std::vector<uint8_t> stream;
  RangeEncoder encoder(stream);
  encoder.Start();
  const uint8_t first[] = {'A', 'A', 'B'};
  Order0Encode(encoder, coder, first, 3);
  // 'A' is new (4), then continues its run (4); 'B' is new (4).
  EXPECT_EQ(coder.frequency['A'], 24u);
  EXPECT_EQ(coder.frequency['B'], 20u);
  EXPECT_EQ(coder.frequencySum, 4096u + 12);
  // The next block starts with last = 0, so its first 'B' is new again.
  const uint8_t second[] = {'B', 0};
  Order0Encode(encoder, coder, second, 2);
  EXPECT_EQ(coder.frequency['B'], 24u);
  EXPECT_EQ(coder.frequency[0], 20u);
  EXPECT_EQ(coder.frequencySum, 4096u + 20);
}

TEST(Order0Coder, GroupSumsFollowTheCountsThroughRunsAndHalvings) {
  Order0Coder coder;
  coder.Reset();
  Order0Run run;
  uint32_t halvings = 0;
  for (uint32_t i = 0; i < 200000; ++i) {
    // Long runs of a few bytes, so the counts climb fast and halve often.
    auto s = static_cast<uint8_t>((i / 97) * 37 % 256);
    uint16_t before = coder.frequencySum;
    coder.Update(run, s);
    if (coder.frequencySum < before) ++halvings;
    if (i % 997 != 0) continue;
    uint32_t sum = 0;
    for (unsigned g = 0; g < kOrder0Groups; ++g) {
      uint32_t groupTotal = 0;
      for (unsigned k = 0; k < 16; ++k) groupTotal += coder.frequency[g * 16 + k];
      ASSERT_EQ(coder.groupSum[g], groupTotal) << "group " << g << " after " << i;
      sum += groupTotal;
    }
    ASSERT_EQ(coder.frequencySum, sum) << i;
  }
  EXPECT_GT(halvings, 100u);
}

TEST(Order0Coder, CumulativeFrequencyAddsTheCountsBelow) {
  Order0Coder coder;
  coder.Reset();
  EXPECT_EQ(coder.CumulativeFrequency(0), 0u);
  EXPECT_EQ(coder.CumulativeFrequency(1), 16u);
  EXPECT_EQ(coder.CumulativeFrequency(255), 255u * 16);
  coder.frequency[3] = 100;
  coder.frequency[200] = 1;
  coder.Recount();
  EXPECT_EQ(coder.CumulativeFrequency(201), 16u * 199 + 100 + 1);
  EXPECT_EQ(coder.CumulativeFrequency(4), 16u * 3 + 100);
}

}  // namespace
