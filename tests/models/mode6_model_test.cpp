// The byte-pair model of block mode 6: the count climb, the decision at
// counts 3 to 10, and the decoder on hand-built streams.
#include <gtest/gtest.h>

#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/mode6_model.h"
#include "tools/encoder/mode6_encoder.h"
#include "tools/encoder/range_encoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Mode6Model, RepeatProbabilityTable) {
  EXPECT_EQ(Bytes(RepeatProbability, RepeatProbability + 8), (Bytes{128, 130, 135, 142, 168, 198, 220, 253}));
}

TEST(Mode6Model, ResetClearsEveryEntry) {
  Mode6Model model;
  for (Mode6Entry& e : model.entry) e = {7, 9};
  model.Reset();
  for (const Mode6Entry& e : model.entry) {
    ASSERT_EQ(e.count, 0u);
    ASSERT_EQ(e.predicted, 0u);
  }
}

// The entry of byte 5 while a fresh member codes the block below, byte by
// byte: whether it was predicting before the byte, and its count and guess
// after it. Byte 0 (prev 0, guess 0) does not touch it.
struct ClimbStep {
  uint8_t byte;
  bool predicting;  // entry of prev coded the byte as a decision
  uint8_t count;    // entry of byte 5 afterwards
  uint8_t predicted;
};

TEST(Mode6Model, CountClimbsOnlyOnRepeatsAndStopsAtTen) {
  const ClimbStep steps[] = {
      {5, false, 0, 0},   // entry 0: 5 is not its guess 0
      {5, false, 0, 5},   // entry 5: first 5, becomes the guess
      {5, false, 1, 5},   // repeats: 1, 2, 3, all coded with 8 bits
      {5, false, 2, 5},
      {5, false, 3, 5},
      {5, true, 4, 5},  // from count 3 on: decisions, hits climb
      {5, true, 5, 5},
      {5, true, 6, 5},
      {5, true, 7, 5},
      {5, true, 8, 5},
      {5, true, 9, 5},
      {5, true, 10, 5},
      {5, true, 10, 5},  // a hit at 10 stays at 10
      {9, true, 0, 9},   // a miss: the literal becomes the guess, count 0
      {5, false, 0, 9},  // entry 9 (fresh) learns 5; entry 5 keeps (0, 9)
      {5, false, 0, 5},  // entry 5 is not predicting: 5 is a new guess
      {5, false, 1, 5},
  };
  Mode6Model model;
  model.Reset();
  Bytes block;
  for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
    const ClimbStep& step = steps[i];
    Mode6Entry& e = model.entry[block.empty() ? 0 : block.back()];
    EXPECT_EQ(Mode6Model::IsPredicting(e), step.predicting) << "byte " << i;
    if (!Mode6Model::IsPredicting(e))
      Mode6Model::RecordUniform(e, step.byte);
    else if (step.byte == e.predicted)
      Mode6Model::RecordHit(e);
    else
      Mode6Model::RecordMiss(e, step.byte);
    block.push_back(step.byte);
    EXPECT_EQ(model.entry[5].count, step.count) << "byte " << i;
    EXPECT_EQ(model.entry[5].predicted, step.predicted) << "byte " << i;
  }

  // The encoder walks the same states: coding the whole block from a fresh
  // model leaves the same table.
  Mode6Model encoded;
  encoded.Reset();
  std::vector<uint8_t> stream;
  RangeEncoder encoder(stream);
  encoder.Start();
  Mode6Encode(encoder, encoded, block.data(), static_cast<uint32_t>(block.size()));
  for (unsigned v = 0; v < 256; ++v) {
    ASSERT_EQ(encoded.entry[v].count, model.entry[v].count) << v;
    ASSERT_EQ(encoded.entry[v].predicted, model.entry[v].predicted) << v;
  }
}

// Decoding one byte after prev 0 whose entry is given, from the stream
// bytes given, right after the decoder's start (range 0xFFFFFF once shifted
// by 8 bits, so the code's top byte is the value).
struct DecodeCase {
  const char* name;
  Mode6Entry before;
  Bytes stream;
  uint8_t byte;
  Mode6Entry after;
};

const DecodeCase kDecodeCases[] = {
    {"uniform", {0, 0}, {0x41, 0, 0, 0, 0}, 0x41, {0, 0x41}},
    {"uniform repeat", {2, 0x41}, {0x41, 0, 0, 0, 0}, 0x41, {3, 0x41}},
    // 0xFFFFFFFF / 0xFFFFFF is 256: a damaged value keeps its low byte.
    {"uniform value 256", {0, 7}, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, 0x00, {0, 0}},
    // Count 10: value 65 is below 253, a hit; the count stays 10.
    {"hit at ten", {10, 0x33}, {0x41, 0, 0, 0}, 0x33, {10, 0x33}},
    {"hit at three", {3, 0x33}, {0x7F, 0, 0, 0}, 0x33, {4, 0x33}},
    // Count 10: value 253 misses; then low = 0xFCFFFF03, range = 0x2FFFFFD,
    // the literal's value is 0xFD / 0x2FFFF = 0.
    {"miss at ten", {10, 0x33}, {0xFD, 0, 0, 0}, 0x00, {0, 0x00}},
};

class Mode6Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Mode6Decode, OneByte) {
  const DecodeCase& c = GetParam();
  mode6Model.Reset();
  mode6Model.entry[0] = c.before;
  UseMemoryByteSource(c.stream.data(), c.stream.size());
  rangeDecoder.Start();
  uint8_t out = 0xEE;
  mode6Model.Decode(&out, 1);
  EXPECT_EQ(out, c.byte);
  EXPECT_EQ(mode6Model.entry[0].count, c.after.count);
  EXPECT_EQ(mode6Model.entry[0].predicted, c.after.predicted);
}

INSTANTIATE_TEST_SUITE_P(Table, Mode6Decode, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST(Mode6Model, ALiteralAfterAMissMayRepeatTheOldGuess) {
  // A stream no encoder of ours writes: a miss, then the old guess as the
  // literal. It becomes the guess again, with count 0.
  std::vector<uint8_t> stream;
  RangeEncoder encoder(stream);
  encoder.Start();
  encoder.EncodeShift(128, 128, 8);  // miss at count 3 (probability 128)
  encoder.EncodeShift(0x41, 1, 8);
  encoder.Flush();
  mode6Model.Reset();
  mode6Model.entry[0] = {3, 0x41};
  UseMemoryByteSource(stream.data(), stream.size());
  rangeDecoder.Start();
  uint8_t out = 0;
  mode6Model.Decode(&out, 1);
  EXPECT_EQ(out, 0x41);
  EXPECT_EQ(mode6Model.entry[0].count, 0u);
  EXPECT_EQ(mode6Model.entry[0].predicted, 0x41);
  EXPECT_EQ(MemoryBytesConsumed(), stream.size());
}

TEST(Mode6Model, EveryBlockStartsFromTheEntryOfZero) {
  // The first block ends in 7, whose entry predicts 9 with count 5; the
  // second block's first byte 9 is still coded from the entry of 0.
  Mode6Model model;
  model.Reset();
  model.entry[7] = {5, 9};
  std::vector<uint8_t> stream;
  RangeEncoder encoder(stream);
  encoder.Start();
  const uint8_t first[] = {7};
  const uint8_t second[] = {9};
  Mode6Encode(encoder, model, first, 1);
  Mode6Encode(encoder, model, second, 1);
  EXPECT_EQ(model.entry[7].count, 5u);
  EXPECT_EQ(model.entry[0].predicted, 9u);  // 7 then 9 both followed 0
  encoder.Flush();

  mode6Model.Reset();
  mode6Model.entry[7] = {5, 9};
  UseMemoryByteSource(stream.data(), stream.size());
  rangeDecoder.Start();
  uint8_t a = 0, b = 0;
  mode6Model.Decode(&a, 1);
  mode6Model.Decode(&b, 1);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 9);
  EXPECT_EQ(mode6Model.entry[7].count, 5u);
  EXPECT_EQ(MemoryBytesConsumed(), stream.size());
}

}  // namespace
