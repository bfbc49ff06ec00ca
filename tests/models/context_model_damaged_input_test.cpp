// Damaged model data: random and mutated streams end in one of the fatal
// errors of damaged data or in wrong bytes, never in another message, a
// crash, a hang or an access outside the heap and the buffers (the last is
// checked under AddressSanitizer: -DZORVIK_SANITIZE=ON).
#include <gtest/gtest.h>

#include <string>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/context_model.h"
#include "models/context_model_state.h"
#include "tests/models/model_test_support.h"
#include "tests/support/fatal_catcher.h"
#include "tests/support/sample_data.h"

using namespace model_test;

namespace {

class DamagedInput : public ::testing::Test {
 protected:
  void SetUp() override { fatal::CatchFromNowOn(); }
  void TearDown() override { ContextModel::Release(); }

  // Decodes and returns how the decoding ended: "" when it gave its `size`
  // bytes, else the fatal message.
  static std::string Outcome(const ModelSetup& setup, const std::vector<uint8_t>& coded, uint32_t size,
                             const Layout& layout) {
    try {
      EXPECT_EQ(Decode(setup, coded, size, layout).size(), size);
    } catch (const fatal::Exit&) {
      return fatal::Last().text;
    }
    return "";
  }

  // Decodes and reports whether the decoding ended in a fatal error, which
  // must be one of the two that damaged model data may give.
  static bool DecodeEndsFatally(const ModelSetup& setup, const std::vector<uint8_t>& coded, uint32_t size,
                                const Layout& layout) {
    std::string outcome = Outcome(setup, coded, size, layout);
    EXPECT_TRUE(outcome.empty() || outcome == "Unexpected end of file!" || outcome == "Header damage encountered!")
        << outcome;
    return !outcome.empty();
  }
};

Layout Blocks(uint32_t count, uint32_t length, uint32_t chunkBlocks) {
  Layout layout;
  layout.blockLengths.assign(count, length);
  layout.chunkBlocks = chunkBlocks;
  return layout;
}

TEST_F(DamagedInput, MutatedStreams) {
  const ModelSetup setups[] = {{6, 48 * 1024, false}, {14, 48 * 1024, true}, {3, 1u << 20, false}, {2, 8192, true}};
  const uint32_t kSize = 24000;
  Layout layout = Blocks(12, 2000, 4);
  sample::Random rng(2024);
  uint32_t fatal = 0, finished = 0;
  for (const ModelSetup& setup : setups) {
    std::vector<uint8_t> data = sample::RussianText(kSize, setup.order);
    std::vector<uint8_t> coded = Encode(setup, data, layout);
    ASSERT_EQ(Decode(setup, coded, kSize, layout), data);
    for (int trial = 0; trial < 150; ++trial) {
      std::vector<uint8_t> damaged = coded;
      switch (trial % 4) {
        case 0:  // a few flipped bytes
          for (int i = 0; i < 1 + trial % 5; ++i) damaged[rng.Below(damaged.size())] ^= 1 + rng.Below(255);
          break;
        case 1:  // a random tail
          for (size_t i = rng.Below(damaged.size()); i < damaged.size(); ++i) damaged[i] = rng.Next() >> 24;
          break;
        case 2:  // cut short: the decoder reads every byte the encoder wrote,
                 // and the bytes before the cut are the original ones
          damaged.resize(rng.Below(damaged.size()));
          EXPECT_EQ(Outcome(setup, damaged, kSize, layout), "Unexpected end of file!") << "trial " << trial;
          break;
        default:  // bytes moved: one removed
          damaged.erase(damaged.begin() + rng.Below(damaged.size()));
          break;
      }
      if (DecodeEndsFatally(setup, damaged, kSize, layout)) ++fatal;
      else ++finished;
    }
  }
  EXPECT_GT(fatal, 0u);
  EXPECT_EQ(fatal + finished, 600u);
}

// Random bytes as model data, decoded block after block: escapes past the
// root end blocks early and leave every root symbol masked; the blocks after
// them must still decode within bounds.
TEST_F(DamagedInput, RandomStreamsAndEscapesPastTheRoot) {
  uint32_t rootEscapes = ContextModel::counters.rootEscapes;
  sample::Random rng(77);
  for (int trial = 0; trial < 60; ++trial) {
    ModelSetup setup{2 + trial % 15, trial % 3 == 0 ? 1u << 20 : 16 * 1024, trial % 2 == 1};
    std::vector<uint8_t> noise = sample::Noise(200000, 1000 + trial);
    DecodeEndsFatally(setup, noise, 60000, Blocks(30, 2000, trial % 5 + 1));
  }
  EXPECT_GT(ContextModel::counters.rootEscapes, rootEscapes);
}

// Constant streams drive the coder to the edges of its intervals.
TEST_F(DamagedInput, ConstantStreams) {
  for (uint8_t fill : {0x00, 0xFF, 0x80, 0x7F}) {
    std::vector<uint8_t> stream(100000, fill);
    for (bool cutOff : {false, true}) DecodeEndsFatally(ModelSetup{8, 16 * 1024, cutOff}, stream, 40000, Blocks(8, 5000, 2));
  }
}

// A code far above every total escapes from the root at once: the block
// ends before its first byte and the buffer keeps what it held; the next
// block starts from the same context with the same orderFall.
TEST_F(DamagedInput, EscapePastTheRootEndsTheBlockEarly) {
  const std::vector<uint8_t> stream(64, 0xFF);
  UseMemoryByteSource(stream.data(), stream.size());
  ContextModel::InitWithHeapBytes(5, 64 * 1024, false);
  rangeDecoder.Start();
  uint32_t rootEscapes = ContextModel::counters.rootEscapes;
  int32_t orderFall = ContextModel::orderFall;
  std::vector<uint8_t> block(10, 0xAB);
  ContextModel::DecodeBytes(block.data(), 10);
  EXPECT_EQ(block, std::vector<uint8_t>(10, 0xAB));
  EXPECT_EQ(ContextModel::counters.rootEscapes, rootEscapes + 1);
  EXPECT_EQ(ContextModel::orderFall, orderFall);
  // Every root symbol is now masked; the next block escapes again.
  ContextModel::DecodeBytes(block.data(), 10);
  EXPECT_EQ(ContextModel::counters.rootEscapes, rootEscapes + 2);
}

TEST_F(DamagedInput, InitRefusesAModelThatCannotRun) {
  EXPECT_THROW(ContextModel::Init(1, 5, false), fatal::Exit);
  EXPECT_EQ(fatal::Last().text, "Header damage encountered!");
  EXPECT_THROW(ContextModel::Init(5, 0, false), fatal::Exit);
  EXPECT_THROW(ContextModel::Init(17, 5, false), fatal::Exit);
}

}  // namespace
