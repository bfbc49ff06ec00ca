// The order-2 block sort: hand-worked blocks in both directions, short
// blocks, and round trips of every kind of data up to the largest block.
#include <gtest/gtest.h>

#include <vector>

#include "models/block_sort.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/block_sort_forward.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A block and its sorted form (sorted bytes, then the two seeds), worked out
// by hand: each byte is keyed by (nearer, farther) preceding byte, cyclically,
// and equal keys keep the order of positions 2 .. L - 1, 0, 1.
struct SortCase {
  const char* name;
  Bytes block;
  Bytes sorted;
};

const SortCase kSortCases[] = {
    // 62 61 6E 61 6E 61: keys (61,6E) at 0, (62,61) at 1, (61,62) at 2,
    // (6E,61) at 3, (61,6E) at 4, (6E,61) at 5.
    {"six", {0x62, 0x61, 0x6E, 0x61, 0x6E, 0x61}, {0x6E, 0x6E, 0x62, 0x61, 0x61, 0x61, 0x62, 0x61}},
    // a b c: keys (c,b) at 0, (a,c) at 1, (b,a) at 2.
    {"abc", {'a', 'b', 'c'}, {'b', 'c', 'a', 'a', 'b'}},
    // a b a b: (b,a) at 0 and 2, (a,b) at 1 and 3; ties put 3 before 1, 2 before 0.
    {"abab", {'a', 'b', 'a', 'b'}, {'b', 'b', 'a', 'a', 'a', 'b'}},
    {"aaaaa", {'a', 'a', 'a', 'a', 'a'}, {'a', 'a', 'a', 'a', 'a', 'a', 'a'}},
    // x y: (y,x) at 0, (x,y) at 1.
    {"two", {'x', 'y'}, {'y', 'x', 'x', 'y'}},
    // One byte: it is its own key; the missing seed repeats it.
    {"one", {'q'}, {'q', 'q', 'q'}},
    {"empty", {}, {0, 0}},
};

class BlockSortVector : public ::testing::TestWithParam<SortCase> {};

TEST_P(BlockSortVector, ForwardGivesTheHandWorkedOrder) {
  const SortCase& c = GetParam();
  EXPECT_EQ(BlockSortForward(c.block.data(), static_cast<uint32_t>(c.block.size())), c.sorted);
}

TEST_P(BlockSortVector, InversionRestoresTheBlockAndKeepsTheSeeds) {
  const SortCase& c = GetParam();
  Bytes buffer = c.sorted;
  auto length = static_cast<uint32_t>(c.block.size());
  InvertBlockSort(buffer.data(), length);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + length), c.block);
  EXPECT_EQ(buffer[length], c.sorted[length]);
  EXPECT_EQ(buffer[length + 1], c.sorted[length + 1]);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockSortVector, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(InvertBlockSort, ShortBlocksWriteOnlyWhatTheyHold) {
  // Length 1: the first seed, and nothing at or after position 1 changes.
  Bytes one = {0x11, 0x22, 0x33, 0x44};
  InvertBlockSort(one.data(), 1);
  EXPECT_EQ(one, (Bytes{0x22, 0x22, 0x33, 0x44}));
  Bytes none = {0x11, 0x22};
  InvertBlockSort(none.data(), 0);
  EXPECT_EQ(none, (Bytes{0x11, 0x22}));
}

TEST(InvertBlockSort, APointerPastTheSortedBytesIsNotFollowed) {
  // Seeds 7A 7A name a group that lies beyond the four sorted bytes: that
  // byte becomes 0; the pair (00, 7A) then starts at position 0.
  Bytes buffer = {0x61, 0x61, 0x61, 0x61, 0x7A, 0x7A};
  InvertBlockSort(buffer.data(), 4);
  EXPECT_EQ(buffer, (Bytes{0x7A, 0x7A, 0x00, 0x61, 0x7A, 0x7A}));
}

struct RoundTripCase {
  sample::Kind kind;
  uint32_t length;
};

class BlockSortRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BlockSortRoundTrip, InversionUndoesTheSort) {
  const RoundTripCase& c = GetParam();
  Bytes block = sample::Make(c.kind, c.length, c.length * 7 + 1);
  Bytes sorted = BlockSortForward(block.data(), c.length);
  ASSERT_EQ(sorted.size(), c.length + 2u);
  InvertBlockSort(sorted.data(), c.length);
  sorted.resize(c.length);
  EXPECT_TRUE(sorted == block) << sample::KindName(c.kind) << " " << c.length;
}

std::vector<RoundTripCase> RoundTripCases() {
  std::vector<RoundTripCase> cases;
  for (sample::Kind kind : {sample::Kind::kText, sample::Kind::kBinary, sample::Kind::kRuns, sample::Kind::kRandom,
                            sample::Kind::kZeros})
    for (uint32_t length : {0u, 1u, 2u, 3u, 6u, 255u, 4096u, 65539u}) cases.push_back({kind, length});
  cases.push_back({sample::Kind::kText, 524287});
  cases.push_back({sample::Kind::kRandom, 524287});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockSortRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string(sample::KindName(info.param.kind)) + "_" +
                                  std::to_string(info.param.length);
                         });

}  // namespace
