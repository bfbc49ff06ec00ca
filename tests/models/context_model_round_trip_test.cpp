// Round trips through the context model's encoder and decoder: every order,
// both restoration methods, varied inputs, heaps small enough that the model
// runs out of memory many times, several blocks and chunks in a row.
#include <gtest/gtest.h>

#include <string>

#include "models/context_model.h"
#include "models/context_model_state.h"
#include "models/model_heap.h"
#include "tests/models/model_test_support.h"
#include "tests/support/sample_data.h"

using namespace model_test;

namespace {

enum class Input { kEnglish, kRussian, kBinary, kRuns, kRandom };

const char* InputName(Input input) {
  switch (input) {
    case Input::kEnglish: return "English";
    case Input::kRussian: return "Russian";
    case Input::kBinary: return "Binary";
    case Input::kRuns: return "Runs";
    default: return "Random";
  }
}

std::vector<uint8_t> MakeInput(Input input, uint32_t size, uint32_t seed) {
  switch (input) {
    case Input::kEnglish: return sample::EnglishText(size, seed);
    case Input::kRussian: return sample::RussianText(size, seed);
    case Input::kBinary: return sample::BinaryRecords(size, seed);
    case Input::kRuns: return sample::Runs(size, seed);
    default: return sample::Noise(size, seed);
  }
}

// Blocks of uneven lengths, a new chunk every third block.
Layout UnevenBlocks(uint32_t size, uint32_t seed) {
  Layout layout;
  sample::Random rng(seed);
  for (uint32_t total = 0; total < size;) {
    uint32_t length = 1 + rng.Below(size / 4 + 1);
    if (rng.Below(10) == 0) length = 0;  // an empty block now and then
    layout.blockLengths.push_back(length);
    total += length;
  }
  layout.chunkBlocks = 3;
  return layout;
}

// The mirror of the root's frequencies agrees with the root's states.
void ExpectRootMirrorHolds() {
  const uint32_t root = ContextModel::rootContext;
  ASSERT_EQ(ctx::LastIndex(root), 255);
  uint32_t sum = 0;
  for (uint32_t j = 0; j < 256; ++j) {
    uint32_t s = st::At(ctx::States(root), j);
    EXPECT_EQ(ContextModel::rootFrequency[st::Symbol(s)], st::Frequency(s)) << "symbol " << int(st::Symbol(s));
    sum += st::Frequency(s);
  }
  EXPECT_EQ(ContextModel::rootFrequencySum, sum);
}

void ExpectRoundTrip(const ModelSetup& setup, const std::vector<uint8_t>& data, const Layout& layout) {
  std::vector<uint8_t> coded = Encode(setup, data, layout);
  std::vector<uint8_t> decoded = Decode(setup, coded, static_cast<uint32_t>(data.size()), layout);
  ASSERT_EQ(decoded.size(), data.size());
  size_t firstDifference = 0;
  while (firstDifference < data.size() && decoded[firstDifference] == data[firstDifference]) ++firstDifference;
  ASSERT_EQ(firstDifference, data.size()) << "order " << setup.order << " heap " << setup.heapBytes
                                          << (setup.cutOff ? " cut-off" : " restart");
  ExpectRootMirrorHolds();
}

struct RoundTripCase {
  int order;
  bool cutOff;
};

class EveryOrder : public ::testing::TestWithParam<RoundTripCase> {};

// Each order and method on every kind of input, with a heap of 48 KiB (a
// text area of about 6 KiB): the model is restored many times.
TEST_P(EveryOrder, SmallHeapRoundTrips) {
  const RoundTripCase& c = GetParam();
  const uint32_t kSize = 40000;
  ContextModel::Counters before = ContextModel::counters;
  for (Input input : {Input::kEnglish, Input::kRussian, Input::kBinary, Input::kRuns, Input::kRandom}) {
    SCOPED_TRACE(InputName(input));
    std::vector<uint8_t> data = MakeInput(input, kSize, 17 + c.order);
    ExpectRoundTrip(ModelSetup{c.order, 48 * 1024, c.cutOff}, data, UnevenBlocks(kSize, c.order));
  }
  const ContextModel::Counters& after = ContextModel::counters;
  if (c.cutOff) {
    EXPECT_GT(after.cutOffs, before.cutOffs);
  } else {
    EXPECT_GT(after.restarts, before.restarts);
  }
}

// A roomy heap: long stretches without restoration, where escapeStamp wraps.
TEST_P(EveryOrder, LargeHeapRoundTrips) {
  const RoundTripCase& c = GetParam();
  const uint32_t kSize = 80000;
  uint32_t wraps = ContextModel::counters.stampWraps;
  for (Input input : {Input::kEnglish, Input::kRandom}) {
    SCOPED_TRACE(InputName(input));
    std::vector<uint8_t> data = MakeInput(input, kSize, 5 + c.order);
    ExpectRoundTrip(ModelSetup{c.order, 4u << 20, c.cutOff}, data, UnevenBlocks(kSize, 99));
  }
  EXPECT_GT(ContextModel::counters.stampWraps, wraps);
}

std::vector<RoundTripCase> AllOrders() {
  std::vector<RoundTripCase> cases;
  for (int order = 2; order <= 16; ++order)
    for (bool cutOff : {false, true}) cases.push_back({order, cutOff});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ContextModel, EveryOrder, ::testing::ValuesIn(AllOrders()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           return "Order" + std::to_string(info.param.order) +
                                  (info.param.cutOff ? "CutOff" : "Restart");
                         });

// Cut-off on a heap that fills up with real contexts: pruning and giving the
// bottom of the unit area back to the text area must both happen.
TEST(CutOff, PrunesAndExtendsTheTextArea) {
  ContextModel::Counters before = ContextModel::counters;
  for (int order : {4, 6, 8, 14}) {
    for (uint32_t heap : {24u * 1024, 64u * 1024, 200u * 1024}) {
      for (Input input : {Input::kEnglish, Input::kRussian, Input::kBinary}) {
        std::vector<uint8_t> data = MakeInput(input, 100000, heap + order);
        ExpectRoundTrip(ModelSetup{order, heap, true}, data, Layout{});
      }
    }
  }
  const ContextModel::Counters& after = ContextModel::counters;
  EXPECT_GT(after.cutOffs, before.cutOffs);
  EXPECT_GT(after.pruneWalks, before.pruneWalks);
  EXPECT_GT(after.textAreaGrowth, before.textAreaGrowth);
}

// The methods' own memory sizes on a member-sized input.
TEST(MethodSizes, RoundTripWithTheMethodTable) {
  struct {
    int order, mib;
    bool cutOff;
  } const kMethods[] = {{3, 5, false}, {4, 12, false}, {7, 25, false},
                        {9, 44, false}, {11, 60, false}, {14, 70, true}};
  std::vector<uint8_t> data = sample::RussianText(300000, 3);
  std::vector<uint8_t> binary = sample::BinaryRecords(100000, 4);
  data.insert(data.end(), binary.begin(), binary.end());
  for (const auto& m : kMethods) ExpectRoundTrip(ModelSetup{m.order, uint32_t(m.mib) << 20, m.cutOff}, data, {});
  ContextModel::Release();
}

TEST(Blocks, ModelCarriesStateAcrossBlocksAndChunks) {
  std::vector<uint8_t> data = sample::EnglishText(60000, 8);
  Layout layout;
  layout.blockLengths.assign(60, 1000);
  layout.chunkBlocks = 7;
  ModelSetup setup{6, 1u << 20, false};
  std::vector<uint8_t> split = Encode(setup, data, layout);
  std::vector<uint8_t> whole = Encode(setup, data, Layout{});
  // The same model state across blocks: only the chunk restarts of the
  // range coder cost bytes (four per chunk, give or take a few).
  EXPECT_LT(split.size(), whole.size() + 9 * 8);
  ExpectRoundTrip(setup, data, layout);
}

TEST(Blocks, EmptyInputAndSingleBytes) {
  ModelSetup setup{5, 64 * 1024, false};
  ExpectRoundTrip(setup, {}, {});
  ExpectRoundTrip(setup, {0x00}, {});
  ExpectRoundTrip(setup, {0xFF, 0xFF}, {});
}

}  // namespace
