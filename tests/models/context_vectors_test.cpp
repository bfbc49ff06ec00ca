// Worked examples of the context model: its tables, its start, the binary
// probabilities and escape estimators, halving, compaction and learning.
#include <gtest/gtest.h>

#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/context_model.h"
#include "models/context_model_state.h"
#include "models/symbol_coding.h"
#include "tests/models/model_test_support.h"
#include "tools/encoder/range_encoder.h"

using namespace ContextModel;

namespace {

constexpr uint32_t kSmallHeap = 256 * 1024;

TEST(RangeDecoderVector, UniformByteAfterStart) {
  const uint8_t bytes[] = {0x41, 0x00, 0x00, 0x00};
  UseMemoryByteSource(bytes, sizeof bytes);
  rangeDecoder.Start();
  EXPECT_EQ(rangeDecoder.DecodeUniform(8), 65u);
  EXPECT_EQ(rangeDecoder.range, 0x00FFFFFFu);
  EXPECT_EQ(MemoryBytesConsumed(), 4u);  // no further byte read
}

TEST(ContextTables, FreqClass) {
  struct {
    int index, value;
  } const kCases[] = {{0, 0}, {4, 4}, {5, 5}, {6, 6}, {7, 6}, {8, 7}, {10, 7}, {11, 8},
                      {195, 24}, {214, 24}, {215, 25}, {256, 26}, {257, 26}, {258, 27}, {259, 27}};
  for (const auto& c : kCases) EXPECT_EQ(FreqClass[c.index], c.value) << c.index;
}

TEST(ContextTables, SuffixSizeIndex) {
  struct {
    int index, value;
  } const kCases[] = {{0, 0}, {1, 2}, {2, 4}, {10, 4}, {11, 6}, {255, 6}};
  for (const auto& c : kCases) EXPECT_EQ(SuffixSizeIndex[c.index], c.value) << c.index;
}

class ContextModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ContextModel::InitWithHeapBytes(5, kSmallHeap, false); }
  void TearDown() override { ContextModel::Release(); }

  // A context below `suffix` with the given (symbol, frequency) states.
  static uint32_t MakeContext(uint32_t suffix, const std::vector<std::pair<int, int>>& states, uint32_t sum) {
    uint32_t c = ModelHeap::TakeContextUnit();
    ctx::SetSuffix(c, suffix);
    ctx::Flags(c) = 0;
    ctx::LastIndex(c) = static_cast<uint8_t>(states.size() - 1);
    uint32_t array = states.size() == 1 ? ctx::InlineState(c) : ModelHeap::TakeUnits((states.size() + 1) / 2);
    if (states.size() > 1) {
      ctx::SetStates(c, array);
      ctx::SetFrequencySum(c, sum);
    }
    for (size_t i = 0; i < states.size(); ++i) {
      uint32_t s = st::At(array, static_cast<uint32_t>(i));
      st::Symbol(s) = static_cast<uint8_t>(states[i].first);
      st::Frequency(s) = static_cast<uint8_t>(states[i].second);
      st::SetSuccessor(s, kNone);
    }
    return c;
  }
  static std::vector<int> Frequencies(uint32_t c) {
    std::vector<int> out;
    for (uint32_t i = 0; i <= ctx::LastIndex(c); ++i) out.push_back(st::Frequency(st::At(ctx::States(c), i)));
    return out;
  }
};

TEST_F(ContextModelTest, StartBuildsTheRootAtTheTopUnit) {
  uint32_t root = maxContext;
  EXPECT_EQ(root, ModelHeap::size - kUnitSize);
  EXPECT_EQ(ctx::LastIndex(root), 255);
  EXPECT_EQ(ctx::FrequencySum(root), 257);
  EXPECT_EQ(ctx::Suffix(root), kNone);
  EXPECT_EQ(ctx::Flags(root), 0);
  EXPECT_EQ(ctx::States(root), ModelHeap::unitsStart);  // a 128-unit block at the bottom
  EXPECT_EQ(ModelHeap::lowUnit, ModelHeap::unitsStart + 128 * kUnitSize);
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t s = st::At(ctx::States(root), i);
    EXPECT_EQ(st::Symbol(s), i);
    EXPECT_EQ(st::Frequency(s), 1);
    EXPECT_EQ(st::Successor(s), kNone);
  }
  EXPECT_EQ(orderFall, 5);
  EXPECT_EQ(escapeStamp, 1);
  EXPECT_EQ(previousSuccess, 0);
}

TEST_F(ContextModelTest, InitialRunLengthByOrder) {
  struct {
    int order, runLength;
  } const kCases[] = {{2, -3}, {3, -4}, {11, -12}, {12, -13}, {14, -13}, {16, -13}};
  for (const auto& c : kCases) {
    ContextModel::InitWithHeapBytes(static_cast<uint8_t>(c.order), kSmallHeap, false);
    EXPECT_EQ(initialRunLength, c.runLength) << c.order;
    EXPECT_EQ(runLength, c.runLength) << c.order;
  }
}

TEST_F(ContextModelTest, InitialBinaryProbabilities) {
  // 16384 - escape / (i + 1) for the eight initial escapes 0x3CDD (15581),
  // 0x1F3F (7999), 0x59BF (22975), 0x48F3 (18675), 0x64A1 (25761), 0x5ABC
  // (23228), 0x6632 (26162), 0x6051 (24657), worked out by hand; e.g. row 0
  // column 0: 15581 / 2 = 7790, 16384 - 7790 = 8594.
  const uint16_t row0[8] = {8594, 12385, 4897, 7047, 3504, 4770, 3303, 4056};          // i = 1
  const uint16_t row24[8] = {16312, 16347, 16278, 16298, 16265, 16277, 16263, 16270};  // i = 215
  for (int column = 0; column < 64; ++column) {
    EXPECT_EQ(BinaryProbability[0][column], row0[column % 8]) << column;
    EXPECT_EQ(BinaryProbability[24][column], row24[column % 8]) << column;
  }
  EXPECT_EQ(BinaryProbability[1][0], 11191);  // FreqClass has 2 entries <= 1: 15581 / 3 = 5193
  EXPECT_EQ(BinaryProbability[5][0], 14159);  // entries 0 .. 5: 15581 / 7 = 2225
  EXPECT_EQ(BinaryProbability[6][0], 14653);  // entries 0 .. 7: 15581 / 9 = 1731
}

TEST_F(ContextModelTest, InitialEscapeEstimators) {
  struct {
    int row, sum;
  } const kCases[] = {{0, 56}, {1, 72}, {2, 88}, {3, 120}, {23, 4120}};
  for (const auto& c : kCases) {
    for (int column = 0; column < 32; ++column) {
      const EscapeEstimator& e = EscapeEstimators[c.row][column];
      EXPECT_EQ(e.sum, c.sum) << c.row;
      EXPECT_EQ(e.shift, 3);
      EXPECT_EQ(e.count, 7);
    }
  }
  // Its sum is 'V' + 256 * 'M' at process start; root escapes of earlier
  // tests in this program move it, and nothing reads it.
  EXPECT_EQ(FixedEstimator.shift, 'O');
  EXPECT_EQ(FixedEstimator.count, 0x1A);
}

TEST(EscapeEstimatorTest, MeanExamples) {
  EscapeEstimator e{56, 3, 7};
  EXPECT_EQ(e.Mean(), 7u);
  EXPECT_EQ(e.sum, 49);
  EscapeEstimator small{5, 3, 7};
  EXPECT_EQ(small.Mean(), 1u);
  EXPECT_EQ(small.sum, 5);
}

TEST(EscapeEstimatorTest, AdaptDoublesOnTheSeventhCall) {
  EscapeEstimator e{100, 3, 7};
  for (int i = 0; i < 6; ++i) e.Adapt();
  EXPECT_EQ(e.sum, 100);
  EXPECT_EQ(e.count, 1);
  e.Adapt();
  EXPECT_EQ(e.sum, 200);
  EXPECT_EQ(e.count, 24);
  EXPECT_EQ(e.shift, 4);
  EscapeEstimator settled{40000, 7, 1};
  settled.Adapt();
  EXPECT_EQ(settled.sum, 40000);
  EXPECT_EQ(settled.count, 1);
  EXPECT_EQ(settled.shift, 7);
  EscapeEstimator wraps{40000, 6, 1};
  wraps.Adapt();
  EXPECT_EQ(wraps.sum, static_cast<uint16_t>(80000));
  EXPECT_EQ(wraps.count, 192);
}

// A binary context at row 0, column 0 right after the start: a hit and a
// miss move its probability, and the miss seeds initialEscape.
TEST_F(ContextModelTest, BinaryProbabilityHitAndMiss) {
  uint32_t root = maxContext;
  uint32_t c = MakeContext(root, {{'a', 1}}, 0);  // suffix: the root (SuffixSizeIndex[255] = 6)
  previousSuccess = 0;
  runLength = 0;  // non-negative: columns 0 .. 31; column = 0 + 6 + 0
  const uint32_t bp0 = BinaryProbability[0][6];
  EXPECT_EQ(bp0, 3303u);  // 16384 - 0x6632 (26162) / 2
  // Encode the hit and then a miss with this very state, then decode them.
  std::vector<uint8_t> out;
  RangeEncoder encoder(out);
  encoder.Start();
  encoder.EncodeShift(0, bp0, 14);
  const uint32_t bp1 = bp0 + 128 - ((bp0 + 32) >> 7);
  encoder.EncodeShift(bp1, 16384 - bp1, 14);
  encoder.Flush();
  UseMemoryByteSource(out.data(), out.size());
  rangeDecoder.Start();

  struct Decoding {
    uint32_t value = 0;
    void Select(uint32_t) {}
    void Put(uint32_t, uint8_t) {}
    bool BinaryHit(uint32_t p, uint8_t) { return rangeDecoder.GetFreqShift(14) < p; }
    void NarrowShift(uint32_t low, uint32_t freq) { rangeDecoder.Decode(low, freq); }
  };
  Decoding decoding;
  CodeBinary(c, decoding);
  EXPECT_EQ(foundState, ctx::InlineState(c));
  EXPECT_EQ(st::Frequency(foundState), 2);
  EXPECT_EQ(BinaryProbability[0][6], bp1);
  EXPECT_EQ(previousSuccess, 1);
  EXPECT_EQ(runLength, 1);

  // Frequency 2 is row 1; make the cell the same as before for the miss.
  st::Frequency(ctx::InlineState(c)) = 1;
  previousSuccess = 0;
  BinaryProbability[0][6] = static_cast<uint16_t>(bp1);
  CodeBinary(c, decoding);
  const uint32_t bp2 = bp1 - ((bp1 + 32) >> 7);
  EXPECT_EQ(foundState, kNone);
  EXPECT_EQ(BinaryProbability[0][6], bp2);
  EXPECT_EQ(initialEscape, EscapeSeed[bp2 >> 10]);
  EXPECT_EQ(symbolMask['a'], escapeStamp);
  EXPECT_EQ(maskedLast, 0);
}

TEST_F(ContextModelTest, MissAtRowZeroColumnZeroSeedsFour) {
  // Row 0, column 0 starts at 8594; a miss takes (8594 + 32) / 128 = 67
  // from it, leaving 8527, whose top bits 8527 / 1024 = 8 pick the seed.
  EXPECT_EQ(BinaryProbability[0][0], 8594);
  EXPECT_EQ(EscapeSeed[8], 4);
}

TEST_F(ContextModelTest, HalveToOneSymbolScalesByTheEscape) {
  struct {
    int sum, escape, frequency;
  } const kCases[] = {{119, 3, 40}, {117, 1, 41}};
  for (const auto& c : kCases) {
    uint32_t ctxPos = MakeContext(maxContext, {{'x', 116}, {'y', 1}}, c.sum);
    foundState = ctx::States(ctxPos);
    orderFall = 0;
    Context::Halve(ctxPos);
    EXPECT_EQ(ctx::LastIndex(ctxPos), 0) << c.escape;
    EXPECT_EQ(st::Symbol(ctx::InlineState(ctxPos)), 'x');
    EXPECT_EQ(st::Frequency(ctx::InlineState(ctxPos)), c.frequency) << c.escape;
    EXPECT_EQ(foundState, ctx::InlineState(ctxPos));
    EXPECT_EQ(ctx::Flags(ctxPos), kFlagHighSymbol);  // 'x' >= 0x40
  }
}

TEST_F(ContextModelTest, HalveDropsOnlyAtFullDepth) {
  // Found state 'c' at index 2 moves to the front before halving.
  for (int fall : {0, 3}) {
    uint32_t c = MakeContext(maxContext, {{'a', 20}, {'b', 1}, {'c', 122}, {'d', 3}}, 150);
    foundState = st::At(ctx::States(c), 2);
    orderFall = fall;
    Context::Halve(c);
    std::vector<int> expected = fall == 0 ? std::vector<int>{63, 10, 1} : std::vector<int>{63, 10, 2, 1};
    EXPECT_EQ(Frequencies(c), expected) << fall;
    EXPECT_EQ(st::Symbol(ctx::States(c)), 'c');
    EXPECT_EQ(foundState, ctx::States(c));
    EXPECT_TRUE(ctx::Flags(c) & kFlagHalved);
    // sum: 150 + 4 = 154; escape = 154 - 126 - 20 - 1 - 3 = 4, plus one
    // dropped symbol at full depth; then escape - escape / 2 is added.
    int halvedSum = fall == 0 ? 63 + 10 + 1 + (5 - 5 / 2) : 63 + 10 + 2 + 1 + (4 - 4 / 2);
    EXPECT_EQ(ctx::FrequencySum(c), halvedSum) << fall;
  }
}

TEST_F(ContextModelTest, CompactExample) {
  uint32_t c = MakeContext(maxContext, {{'a', 9}, {'b', 4}, {'c', 1}}, 20);
  Context::Compact(c, 2, 1);
  EXPECT_EQ(Frequencies(c), (std::vector<int>{5, 2, 1}));
  EXPECT_EQ(ctx::FrequencySum(c), 11);
  EXPECT_EQ(ctx::Flags(c), kFlagHighSymbol);
}

// Learning: a context that escaped (maxContext) gets the symbol found in its
// suffix (minContext).
class LearningTest : public ContextModelTest {
 protected:
  // minContext below the root with 4 symbols, sum 14: s0 = 14 - 3 - 1 = 10
  // for a found frequency of 1.
  void Learn(uint32_t escaped, uint32_t found) {
    maxContext = escaped;
    orderFall = 3;
    foundState = st::At(ctx::States(found), 3);
    st::SetSuccessor(foundState, ModelHeap::size - kUnitSize);  // the root: a real context
    ContextModel::Learn(found);
  }
};

TEST_F(LearningTest, NewSymbolFrequencyAndSum) {
  uint32_t found = MakeContext(maxContext, {{'a', 5}, {'b', 4}, {'c', 3}, {'z', 1}}, 14);
  uint32_t escaped = MakeContext(found, {{'a', 10}, {'b', 4}, {'c', 2}}, 20);
  Learn(escaped, found);
  EXPECT_EQ(ctx::LastIndex(escaped), 3);
  uint32_t added = st::At(ctx::States(escaped), 3);
  EXPECT_EQ(st::Symbol(added), 'z');
  EXPECT_EQ(st::Frequency(added), 2);  // cf = 52, sf = 30: 1 + 1 + 0
  EXPECT_EQ(ctx::FrequencySum(escaped), 24);
  EXPECT_EQ(maxContext, ModelHeap::size - kUnitSize);
}

TEST_F(LearningTest, BinaryContextGainsASecondSymbol) {
  struct {
    int oldFrequency, doubled;
  } const kCases[] = {{7, 14}, {30, 120}};
  for (const auto& c : kCases) {
    ContextModel::InitWithHeapBytes(5, kSmallHeap, false);
    uint32_t found = MakeContext(maxContext, {{'a', 5}, {'b', 4}, {'c', 3}, {'z', 1}}, 14);
    uint32_t escaped = MakeContext(found, {{'b', c.oldFrequency}}, 0);
    initialEscape = 4;
    Learn(escaped, found);
    EXPECT_EQ(ctx::LastIndex(escaped), 1);
    uint32_t states = ctx::States(escaped);
    EXPECT_EQ(st::Symbol(states), 'b');
    EXPECT_EQ(st::Frequency(states), c.doubled);
    // sum = doubled + initialEscape + 1 (the found context has 4 symbols)
    uint32_t sum = c.doubled + 4 + 1;
    uint32_t cf = 2 * 1 * (sum + 6), sf = 10 + sum;
    uint32_t newFrequency, newSum;
    if (cf < 6 * sf) {
      newFrequency = 1 + (cf > sf) + (cf >= 4 * sf);
      newSum = sum + 4;
    } else {
      newFrequency = 4 + (cf > 9 * sf) + (cf > 12 * sf) + (cf > 15 * sf);
      newSum = sum + newFrequency;
    }
    EXPECT_EQ(st::Frequency(st::At(states, 1)), newFrequency);
    EXPECT_EQ(ctx::FrequencySum(escaped), newSum);
  }
}

}  // namespace

namespace {

// The cut-off walk and the restoration's choices.
class RestorationTest : public ContextModelTest {
 protected:
  // The root's state of a symbol (the walk reorders the root's states).
  static uint32_t RootState(uint8_t symbol) { return FindState(ModelHeap::size - kUnitSize, symbol); }
};

TEST_F(RestorationTest, CutOffOnAHalfEmptyHeapRestarts) {
  ContextModel::InitWithHeapBytes(6, kSmallHeap, true);
  uint32_t restarts = counters.restarts, cutOffs = counters.cutOffs;
  ModelHeap::textTop = 100;
  Restore(maxContext, maxContext, kNone);
  EXPECT_EQ(counters.restarts, restarts + 1);
  EXPECT_EQ(counters.cutOffs, cutOffs);
  EXPECT_EQ(escapeStamp, 0);  // the masks are cleared after this step
  EXPECT_EQ(restoreMethod, 1);
  EXPECT_EQ(ModelHeap::textTop, 0u);
}

TEST_F(RestorationTest, PruneFreesAContextWhoseStatesPointIntoTheText) {
  maxOrder = 6;
  uint32_t root = maxContext;
  uint32_t c = MakeContext(root, {{'b', 3}, {'c', 2}}, 8);
  uint32_t states = ctx::States(c);
  st::SetSuccessor(st::At(states, 0), 5);  // raw successors
  st::SetSuccessor(st::At(states, 1), 9);
  st::SetSuccessor(RootState('a'), c);
  st::SetSuccessor(RootState('d'), 7);
  uint32_t singles = ModelHeap::freeLists[0].count;

  EXPECT_EQ(Context::Prune(root, 0), root);
  EXPECT_EQ(ctx::LastIndex(root), 255);  // the root keeps every symbol
  for (uint32_t i = 0; i < 256; ++i) EXPECT_EQ(st::Successor(st::At(ctx::States(root), i)), kNone) << i;
  // Both the context and its one-unit state array went to list 0.
  EXPECT_EQ(ModelHeap::freeLists[0].count, singles + 2);
}

TEST_F(RestorationTest, PruneKeepsBinaryContextsUpToOrderNine) {
  maxOrder = 12;
  uint32_t root = maxContext;
  // A chain of binary contexts of orders 1 to 11; the last one's successor
  // is raw.
  std::vector<uint32_t> chain;
  uint32_t suffix = root;
  for (int order = 1; order <= 11; ++order) {
    uint32_t c = MakeContext(suffix, {{'x', 2}}, 0);
    if (order == 1) st::SetSuccessor(RootState('x'), c);
    else st::SetSuccessor(ctx::InlineState(chain.back()), c);
    chain.push_back(c);
    suffix = c;
  }
  st::SetSuccessor(ctx::InlineState(chain.back()), 42);

  Context::Prune(root, 0);
  // Order 11 (raw successor) and order 10 (no successor left) are freed;
  // order 9 keeps its state without a successor.
  EXPECT_EQ(st::Successor(ctx::InlineState(chain[8])), kNone);
  EXPECT_EQ(st::Successor(ctx::InlineState(chain[7])), chain[8]);
  EXPECT_EQ(st::Successor(RootState('x')), chain[0]);
  EXPECT_EQ(ModelHeap::Load32(chain[9]), kFreeSignature);
  EXPECT_EQ(ModelHeap::Load32(chain[10]), kFreeSignature);
}

TEST_F(RestorationTest, PruneTurnsAContextBinaryAndCompactsOthers) {
  maxOrder = 4;
  uint32_t root = maxContext;
  uint32_t child = MakeContext(root, {{'q', 1}}, 0);
  st::SetSuccessor(ctx::InlineState(child), kNone);
  // Three states, only 'b' leads to a real context: the context (order 1)
  // keeps 'b' alone, inline, with frequency (17 + 11) >> 3 = 3.
  uint32_t c = MakeContext(root, {{'a', 20}, {'b', 17}, {'c', 2}}, 44);
  uint32_t grandchild = MakeContext(c, {{'z', 1}}, 0);
  st::SetSuccessor(ctx::InlineState(grandchild), kNone);
  st::SetSuccessor(st::At(ctx::States(c), 1), grandchild);
  st::SetSuccessor(RootState('m'), c);

  Context::Prune(root, 0);
  EXPECT_EQ(ctx::LastIndex(c), 0);
  EXPECT_EQ(st::Symbol(ctx::InlineState(c)), 'b');
  EXPECT_EQ(st::Frequency(ctx::InlineState(c)), 3);
  // The grandchild's state led nowhere: it is freed, 'b' keeps no successor.
  EXPECT_EQ(st::Successor(ctx::InlineState(c)), kNone);
  EXPECT_EQ(ModelHeap::Load32(grandchild), kFreeSignature);
  EXPECT_EQ(ctx::Flags(c), kFlagHighSymbol);
}

}  // namespace

namespace {

// The text area and the take-back of a half-done update.
class TextAndTakeBackTest : public ContextModelTest {};

// When orderFall reaches 0 while learning, the byte just appended to the
// text area is taken back, unless the symbol was found in maxContext.
TEST_F(TextAndTakeBackTest, AppendedByteTakenBackWhenOrderFallReachesZero) {
  struct {
    bool foundInMaxContext;
    uint32_t textGrowth;
  } const kCases[] = {{false, 0}, {true, 1}};
  for (const auto& c : kCases) {
    ContextModel::InitWithHeapBytes(5, kSmallHeap, false);
    const uint32_t root = maxContext;
    uint32_t found = MakeContext(root, {{'a', 5}, {'b', 4}, {'c', 3}, {'z', 1}}, 14);
    uint32_t escaped = MakeContext(found, {{'a', 10}, {'b', 4}, {'c', 2}}, 20);
    maxContext = c.foundInMaxContext ? found : escaped;
    orderFall = 1;
    foundState = st::At(ctx::States(found), 3);
    st::SetSuccessor(foundState, root);  // a real context
    const uint32_t textTop = ModelHeap::textTop;
    ContextModel::Learn(found);
    EXPECT_EQ(orderFall, 0);
    EXPECT_EQ(ModelHeap::textTop, textTop + c.textGrowth) << c.foundInMaxContext;
    EXPECT_EQ(ModelHeap::base[textTop], 'z');
    EXPECT_EQ(maxContext, root);
    if (!c.foundInMaxContext) {
      // The escaped context's new state leads to the successor itself.
      EXPECT_EQ(st::Successor(st::At(ctx::States(escaped), 3)), root);
    }
  }
}

// The text area reaching the unit area restores the model even though the
// units have plenty of room.
TEST_F(TextAndTakeBackTest, FullTextAreaRestores) {
  const uint32_t root = maxContext;
  uint32_t found = MakeContext(root, {{'a', 5}, {'b', 4}, {'c', 3}, {'z', 1}}, 14);
  maxContext = found;
  orderFall = 2;
  foundState = st::At(ctx::States(found), 3);
  ModelHeap::textTop = ModelHeap::unitsStart - 1;
  const uint32_t restarts = counters.restarts;
  ContextModel::Learn(found);
  EXPECT_EQ(counters.restarts, restarts + 1);
  EXPECT_EQ(ModelHeap::textTop, 0u);
  EXPECT_EQ(maxContext, ModelHeap::size - kUnitSize);
  EXPECT_EQ(orderFall, 5);
  EXPECT_EQ(escapeStamp, 0);
}

// A context that had just gained its second symbol when memory ran out goes
// back to binary with (f + 11) >> 3 of its doubled first frequency, and a
// context between pc1 and minContext that kept the symbol is aged.
TEST_F(TextAndTakeBackTest, TakeBackTurnsAFreshTwoSymbolContextBinary) {
  const uint32_t root = maxContext;
  uint32_t found = MakeContext(root, {{'a', 5}, {'b', 4}, {'c', 3}, {'z', 1}}, 14);
  uint32_t kept = MakeContext(found, {{'q', 9}}, 0);  // binary: 9 - 4 = 5
  uint32_t grown = MakeContext(kept, {{'b', 14}, {'z', 1}}, 20);
  ctx::Flags(grown) = kFlagHighLastByte | kFlagHalved;
  maxContext = grown;
  Restore(kept, found, kNone);
  // The restart leaves the contexts' units below the new root alone.
  EXPECT_EQ(ctx::LastIndex(grown), 0);
  EXPECT_EQ(st::Symbol(ctx::InlineState(grown)), 'b');
  EXPECT_EQ(st::Frequency(ctx::InlineState(grown)), 3);
  EXPECT_EQ(ctx::Flags(grown), kFlagHighLastByte | kFlagHighSymbol);
  EXPECT_EQ(st::Frequency(ctx::InlineState(kept)), 5);
}

}  // namespace
