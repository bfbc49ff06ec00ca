/*
 * Tests the undo side of the channel filter and its predictor. Undo gives the filter a buffer
 * twice the block length, using the upper half as scratch. Worked vectors fix single cases. An
 * independent step-by-step predictor is checked against the shared one on varied and ramp data,
 * with a bound on its weights. Every mode from 0x30 to 0x5F is round-tripped through
 * PrepareChannelBlock. A last case shows a block left untouched when the scratch is short.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "decoder/channel_filter.h"
#include "decoder/predictor.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/channel_encoder.h"

namespace {

// Runs the filter in a buffer of exactly 2 * length bytes (its scratch).
std::vector<uint8_t> Undo(uint8_t mode, std::vector<uint8_t> stored) {
  size_t length = stored.size();
  // The stored bytes occupy the first half and the rest is scratch; resizing back to length drops
  // the scratch, so only the restored block is compared.
  stored.resize(2 * length);
  UndoChannelFilter(mode, stored.data(), uint32_t(length), uint32_t(2 * length));
  stored.resize(length);
  return stored;
}

struct ChannelCase {
  uint8_t mode;
  std::vector<uint8_t> stored;
  std::vector<uint8_t> restored;
};

class ChannelVector : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelVector, Restores) {
  EXPECT_EQ(Undo(GetParam().mode, GetParam().stored), GetParam().restored);
}

// Going by these cases, the low nibble plus one is the channel count (0x31 two, 0x32 three, 0x3F
// sixteen), high nibble 4 adds a running sum and high nibble 5 the predictor.
INSTANTIATE_TEST_SUITE_P(
    Worked, ChannelVector,
    ::testing::Values(
        // One channel, no delta: unchanged.
        ChannelCase{0x30, {9, 8, 7, 6}, {9, 8, 7, 6}},
        // Two channels: 1 2 3 | 4 5.
        ChannelCase{0x31, {1, 2, 3, 4, 5}, {1, 4, 2, 5, 3}},
        // Three channels of unequal length: 1 2 | 3 4 | 5.
        ChannelCase{0x32, {1, 2, 3, 4, 5}, {1, 3, 5, 2, 4}},
        // Running sum modulo 256.
        ChannelCase{0x40, {10, 1, 1, 255}, {10, 11, 12, 11}},
        // The sum runs on from channel 0 into channel 1: 1 2 | 3 4.
        ChannelCase{0x41, {1, 1, 1, 1}, {1, 3, 2, 4}},
        // First predictor byte: prediction 0, so 0 - 5.
        ChannelCase{0x50, {0x05}, {0xFB}},
        // Second byte: prediction 8 * 0xFB >> 3 = 0xFB (weights still 0).
        ChannelCase{0x50, {0x05, 0x00, 0x01}, {0xFB, 0xFB, 0xFA}},
        // Sixteen channels, more than the block's bytes.
        ChannelCase{0x3F, {1, 2, 3}, {1, 2, 3}}));

TEST(ChannelFilter, EmptyBlocksPassEveryMode) {
  // Only lengths are checked, since a predictor mode still changes a single byte (0x05 becomes
  // 0xFB).
  for (unsigned mode = 0x30; mode < 0x60; ++mode) {
    EXPECT_TRUE(Undo(uint8_t(mode), {}).empty());
    EXPECT_EQ(Undo(uint8_t(mode), {7}).size(), 1u);
  }
}

// The predictor as its description reads, step by step, with plain ints: a
// second reading to check the shared state against.
std::vector<uint8_t> ReferencePredictor(const std::vector<uint8_t>& stored) {
  // k1 to k3 are the weights; prev is the last restored byte, d1 its signed step from the byte
  // before, d1p the step before that, and ddp the previous second difference.
  int k1 = 0, k2 = 0, k3 = 0, prev = 0, d1 = 0, d1p = 0, ddp = 0;
  long long e[7] = {};
  std::vector<uint8_t> out(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    int r = stored[i];
    int dd = d1 - d1p;
    // The weighted sum wraps through uint32_t, and the prediction is bits 3 to 10 of it; on the
    // first byte everything is 0, so stored 5 restores to 0 - 5 = 0xFB.
    int32_t p = int32_t(uint32_t(k1 * d1 + k2 * dd + k3 * ddp + 8 * prev));
    int prediction = (p >> 3) & 0xFF;
    out[i] = uint8_t((prediction - r) & 0xFF);
    // e[0] totals the error with no weight change; e[1] and e[2] total it for lowering and raising
    // k1, e[3] and e[4] for k2, and e[5] and e[6] for k3.
    int ev = 8 * (r >= 128 ? r - 256 : r);
    e[0] += std::abs(ev);
    e[1] += std::abs(ev - d1);
    e[2] += std::abs(ev + d1);
    e[3] += std::abs(ev - dd);
    e[4] += std::abs(ev + dd);
    e[5] += std::abs(ev - ddp);
    e[6] += std::abs(ev + ddp);
    // Every 32 bytes, starting at byte 0, the smallest total steps one weight by one and then all
    // totals restart; a tie keeps the lower index, so a tie with e[0] moves nothing.
    if ((i & 31) == 0) {
      int best = 0;
      for (int s = 1; s < 7; ++s) {
        if (e[s] < e[best]) best = s;
      }
      if (best == 1 && k1 >= -16) k1--;
      if (best == 2 && k1 < 16) k1++;
      if (best == 3 && k2 >= -16) k2--;
      if (best == 4 && k2 < 16) k2++;
      if (best == 5 && k3 >= -16) k3--;
      if (best == 6 && k3 < 16) k3++;
      for (auto& s : e) s = 0;
    }
    // The history shifts only after the update, so the next byte's dd uses this byte's d1 against
    // d1p.
    ddp = dd;
    d1p = d1;
    // The step is taken modulo 256 and read as signed: 0xFA after 0xFB gives -1, not 255.
    int diff = (out[i] - prev) & 0xFF;
    d1 = diff >= 128 ? diff - 256 : diff;
    prev = out[i];
  }
  return out;
}

TEST(ChannelFilter, PredictorMatchesAStepByStepReading) {
  for (const auto& data : sample::Varied()) {
    std::vector<uint8_t> restored = data;
    UndoPredictor(restored.data(), uint32_t(restored.size()));
    EXPECT_EQ(restored, ReferencePredictor(data));
  }
  // Smooth data drives the weights to their limits and back.
  std::vector<uint8_t> ramp(20000);
  // i * i / 64 rises with ever larger steps, and the XOR with i & 3 adds small jitter.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t((i * i / 64) ^ (i & 3));
  std::vector<uint8_t> restored = ramp;
  UndoPredictor(restored.data(), uint32_t(restored.size()));
  EXPECT_EQ(restored, ReferencePredictor(ramp));
}

// Weights go down only from -16 or above and up only below 16, so they stay within -17 to 16.
TEST(ChannelFilter, PredictorWeightsStayInRange) {
  std::vector<uint8_t> data(50000, 0x80);
  PredictorState state;
  for (uint8_t r : data) {
    uint8_t out = uint8_t(state.Predict() - r);
    state.Update(r, out);
    ASSERT_GE(state.K1, -17);
    ASSERT_LE(state.K1, 16);
    ASSERT_GE(state.K2, -17);
    ASSERT_LE(state.K2, 16);
    ASSERT_GE(state.K3, -17);
    ASSERT_LE(state.K3, 16);
  }
}

class ChannelRoundTrip : public ::testing::TestWithParam<uint8_t> {};

TEST_P(ChannelRoundTrip, PrepareThenUndoGivesTheInput) {
  uint8_t mode = GetParam();
  for (const auto& data : sample::Varied()) {
    std::vector<uint8_t> stored = PrepareChannelBlock(mode, data.data(), uint32_t(data.size()));
    ASSERT_EQ(stored.size(), data.size());
    EXPECT_EQ(Undo(mode, stored), data) << "mode " << int(mode) << " size " << data.size();
  }
}

std::vector<uint8_t> AllChannelModes() {
  std::vector<uint8_t> modes;
  for (unsigned mode = 0x30; mode < 0x60; ++mode) modes.push_back(uint8_t(mode));
  return modes;
}

INSTANTIATE_TEST_SUITE_P(Modes, ChannelRoundTrip, ::testing::ValuesIn(AllChannelModes()));

// Nine bytes of buffer is less than the 2 * 5 the filter needs, so the 0x31 block stays as stored
// instead of becoming 1 4 2 5 3.
TEST(ChannelFilter, ShortScratchLeavesTheBlockInChannelOrder) {
  std::vector<uint8_t> block = {1, 2, 3, 4, 5};
  UndoChannelFilter(0x31, block.data(), 5, 9);
  EXPECT_EQ(block, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

}  // namespace
