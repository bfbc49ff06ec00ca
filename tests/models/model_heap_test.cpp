// The allocator of the context model, on the worked examples of its format
// description.
#include <gtest/gtest.h>

#include "models/model_heap.h"
#include "models/model_heap_internal.h"

namespace {

constexpr uint32_t kMiB = 1u << 20;

class ModelHeapTest : public ::testing::Test {
 protected:
  void TearDown() override { ModelHeap::Close(); }
  void OpenSmall(uint32_t bytes = 64 * 1024) {
    ASSERT_TRUE(ModelHeap::OpenBytes(bytes));
    ModelHeap::Reset();
  }
};

struct LayoutCase {
  uint32_t mib;
  uint32_t unitsStart;  // size - 84 * (size / 96)
};

// Methods 1 to 6 of the method table (and 1 MiB, the smallest archive size).
const LayoutCase kLayouts[] = {
    {5, 655388}, {12, 1572864}, {25, 3276856}, {44, 5767196}, {60, 7864320}, {70, 9175096}, {1, 131128},
};

TEST_F(ModelHeapTest, ResetLaysOutTextAndUnitsForEveryMethod) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.mib);
    ASSERT_TRUE(ModelHeap::Open(c.mib));
    ModelHeap::Reset();
    EXPECT_EQ(ModelHeap::size, c.mib * kMiB);
    EXPECT_EQ(ModelHeap::textTop, 0u);
    EXPECT_EQ(ModelHeap::highUnit, c.mib * kMiB);
    EXPECT_EQ(ModelHeap::lowUnit, c.unitsStart);
    EXPECT_EQ(ModelHeap::unitsStart, c.unitsStart);
    EXPECT_EQ((ModelHeap::size - ModelHeap::unitsStart) % kUnitSize, 0u);
    EXPECT_EQ(ModelHeap::mergeCountdown, 0);
    EXPECT_EQ(ModelHeap::UsedBytes(), 0u);
    for (const FreeList& list : ModelHeap::freeLists) {
      EXPECT_EQ(list.count, 0u);
      EXPECT_EQ(list.first, kNone);
    }
  }
}

TEST(SizeClasses, ClassUnitsAndUnitsClass) {
  const uint32_t expectedUnits[kSizeClassCount] = {1,  2,  3,  4,  6,  8,  10, 12,  15,  18,  21,  24,  28,
                                                   32, 36, 40, 44, 48, 52, 56, 60, 64,  68,  72,  76,  80,
                                                   84, 88, 92, 96, 100, 104, 108, 112, 116, 120, 124, 128};
  for (uint32_t c = 0; c < kSizeClassCount; ++c) EXPECT_EQ(ClassUnits(c), expectedUnits[c]) << c;
  struct {
    uint32_t units, sizeClass, classUnits;
  } const kCases[] = {{1, 0, 1}, {4, 3, 4}, {5, 4, 6}, {13, 8, 15}, {25, 12, 28}, {29, 13, 32}, {128, 37, 128}};
  for (const auto& c : kCases) {
    EXPECT_EQ(UnitsClass(c.units), c.sizeClass) << c.units;
    EXPECT_EQ(ClassUnits(UnitsClass(c.units)), c.classUnits) << c.units;
  }
}

TEST_F(ModelHeapTest, ReturnTailOf128UnitsDownToOne) {
  OpenSmall();
  uint32_t block = ModelHeap::TakeUnits(128);
  ModelHeap::ReturnTail(block, 37, 0);
  EXPECT_EQ(ModelHeap::freeLists[36].count, 1u);
  EXPECT_EQ(ModelHeap::freeLists[36].first, block + 1 * kUnitSize);
  EXPECT_EQ(ModelHeap::Load32(block + 12 + 8), 124u);
  EXPECT_EQ(ModelHeap::freeLists[2].count, 1u);
  EXPECT_EQ(ModelHeap::freeLists[2].first, block + 125 * kUnitSize);
  EXPECT_EQ(ModelHeap::Load32(block + 125 * 12 + 8), 3u);
  EXPECT_EQ(ModelHeap::Load32(block + 125 * 12), kFreeSignature);
}

TEST_F(ModelHeapTest, ContextsFromTheTopBlocksFromUnitsStart) {
  OpenSmall();
  uint32_t start = ModelHeap::unitsStart;
  EXPECT_EQ(ModelHeap::TakeContextUnit(), ModelHeap::size - kUnitSize);
  EXPECT_EQ(ModelHeap::TakeContextUnit(), ModelHeap::size - 2 * kUnitSize);
  EXPECT_EQ(ModelHeap::TakeUnits(5), start);                       // class 4: 6 units
  EXPECT_EQ(ModelHeap::TakeUnits(1), start + 6 * kUnitSize);
}

TEST_F(ModelHeapTest, SlowAllocationNeedsStrictlyMoreFreeBytes) {
  OpenSmall();
  ModelHeap::mergeCountdown = 5;  // no merge in the way
  uint32_t start = ModelHeap::unitsStart;
  ModelHeap::textTop = start - 2 * kUnitSize;  // exactly two units free
  EXPECT_EQ(ModelHeap::TakeUnitsSlow(1), kNone);
  EXPECT_EQ(ModelHeap::unitsStart, start);
  EXPECT_EQ(ModelHeap::mergeCountdown, 4);
  ModelHeap::textTop = start - 2 * kUnitSize - 1;  // one byte more
  EXPECT_EQ(ModelHeap::TakeUnitsSlow(1), start - 2 * kUnitSize);
  EXPECT_EQ(ModelHeap::unitsStart, start - 2 * kUnitSize);
}

TEST_F(ModelHeapTest, FirstSlowAllocationAfterResetMerges) {
  OpenSmall();
  uint32_t a = ModelHeap::TakeUnits(1);
  uint32_t b = ModelHeap::TakeUnits(1);
  ASSERT_EQ(b, a + kUnitSize);
  ModelHeap::ReleaseUnits(a, 1);
  ModelHeap::ReleaseUnits(b, 1);
  ModelHeap::highUnit = ModelHeap::lowUnit;  // the gap is used up
  uint32_t merges = ModelHeap::mergeCount;
  EXPECT_EQ(ModelHeap::TakeUnits(2), a);  // the two single units merged
  EXPECT_EQ(ModelHeap::mergeCount, merges + 1);
  EXPECT_EQ(ModelHeap::mergeCountdown, 8192);
  EXPECT_EQ(ModelHeap::freeLists[0].count, 0u);
}

TEST_F(ModelHeapTest, MergeStopsAtTheGapAndAtTheHeapTop) {
  OpenSmall();
  // A free block right below the gap whose bytes look like a free header,
  // and a free unit at the very top of the heap.
  uint32_t block = ModelHeap::TakeUnits(2);
  ModelHeap::Store32(ModelHeap::lowUnit, kFreeSignature);
  ModelHeap::Store32(ModelHeap::lowUnit + 8, 7);
  uint32_t top = ModelHeap::TakeContextUnit();
  ASSERT_EQ(top, ModelHeap::size - kUnitSize);
  ModelHeap::ReleaseUnits(block, 2);
  ModelHeap::ReleaseSingleUnit(top);
  ModelHeap::MergeFreeBlocks();
  EXPECT_EQ(ModelHeap::freeLists[1].count, 1u);
  EXPECT_EQ(ModelHeap::freeLists[1].first, block);
  EXPECT_EQ(ModelHeap::freeLists[0].count, 1u);
  EXPECT_EQ(ModelHeap::freeLists[0].first, top);
}

TEST_F(ModelHeapTest, GrowAndShrinkFollowTheClasses) {
  OpenSmall();
  // 5 -> 6 units stays in class 4: the same block.
  uint32_t b6 = ModelHeap::TakeUnits(5);
  EXPECT_EQ(ModelHeap::GrowBlock(b6, 5), b6);
  // 1 -> 2 units changes class: a new block, the old one on list 0.
  uint32_t one = ModelHeap::TakeUnits(1);
  ModelHeap::base[one] = 0x33;
  uint32_t two = ModelHeap::GrowBlock(one, 1);
  EXPECT_NE(two, one);
  EXPECT_EQ(ModelHeap::base[two], 0x33);
  EXPECT_EQ(ModelHeap::freeLists[0].first, one);
  // Shrinking within a class keeps the block; 6 -> 2 units with list 1
  // empty keeps the head and files the 4-unit tail.
  EXPECT_EQ(ModelHeap::ShrinkBlock(b6, 6, 5), b6);
  EXPECT_EQ(ModelHeap::ShrinkBlock(b6, 6, 2), b6);
  EXPECT_EQ(ModelHeap::freeLists[3].first, b6 + 2 * kUnitSize);
  // With list 1 holding a block, shrinking moves into it.
  uint32_t b4 = ModelHeap::TakeUnits(4);
  ModelHeap::ReleaseUnits(two, 2);
  EXPECT_EQ(ModelHeap::ShrinkBlock(b4, 4, 2), two);
  EXPECT_EQ(ModelHeap::freeLists[3].first, b4);
}

TEST_F(ModelHeapTest, OpenWithTheSameSizeKeepsTheBlock) {
  ASSERT_TRUE(ModelHeap::Open(1));
  uint8_t* base = ModelHeap::base;
  base[100] = 0x5A;
  ASSERT_TRUE(ModelHeap::Open(1));
  EXPECT_EQ(ModelHeap::base, base);
  EXPECT_EQ(ModelHeap::base[100], 0x5A);
  ModelHeap::Close();
  EXPECT_TRUE(ModelHeap::Open(0));
  EXPECT_EQ(ModelHeap::size, 0u);
  EXPECT_EQ(ModelHeap::base, nullptr);
}

TEST_F(ModelHeapTest, ExtendTextAreaTakesBackFreeBlocksAtTheBottom) {
  OpenSmall();
  uint32_t start = ModelHeap::unitsStart;
  uint32_t a = ModelHeap::TakeUnits(3);
  uint32_t b = ModelHeap::TakeUnits(1);
  uint32_t c = ModelHeap::TakeUnits(2);  // stays in use
  ModelHeap::ReleaseUnits(b, 1);
  ModelHeap::ReleaseUnits(a, 3);
  ModelHeap::ExtendTextArea();
  EXPECT_EQ(ModelHeap::unitsStart, c);
  EXPECT_EQ(ModelHeap::unitsStart, start + 4 * kUnitSize);
  EXPECT_EQ(ModelHeap::freeLists[0].count, 0u);
  EXPECT_EQ(ModelHeap::freeLists[2].count, 0u);
  EXPECT_EQ(ModelHeap::freeLists[0].first, kNone);
}

TEST_F(ModelHeapTest, ExtendTextAreaStopsAtTheGap) {
  OpenSmall();
  uint32_t a = ModelHeap::TakeUnits(1);
  ModelHeap::ReleaseUnits(a, 1);
  // Left-over bytes of an earlier model in the gap look like a free block.
  ModelHeap::Store32(ModelHeap::lowUnit, kFreeSignature);
  ModelHeap::Store32(ModelHeap::lowUnit + 8, 128);
  ModelHeap::ExtendTextArea();
  EXPECT_EQ(ModelHeap::unitsStart, ModelHeap::lowUnit);
  EXPECT_EQ(ModelHeap::freeLists[0].count, 0u);
}

// With the gap used up, the blocks above lowUnit are the contexts' own
// units; the scan goes on through the free ones among them.
TEST_F(ModelHeapTest, ExtendTextAreaGoesOnIntoTheContextsOnceTheGapIsGone) {
  OpenSmall();
  uint32_t a = ModelHeap::TakeUnits(2);
  while (ModelHeap::highUnit != ModelHeap::lowUnit) ModelHeap::TakeContextUnit();
  uint32_t lowestContext = ModelHeap::highUnit;
  ASSERT_EQ(lowestContext, a + 2 * kUnitSize);
  ModelHeap::ReleaseSingleUnit(lowestContext);  // not at unitsStart: list 0
  ModelHeap::ReleaseUnits(a, 2);
  ModelHeap::ExtendTextArea();
  EXPECT_EQ(ModelHeap::unitsStart, lowestContext + kUnitSize);
  EXPECT_EQ(ModelHeap::freeLists[0].count, 0u);
  EXPECT_EQ(ModelHeap::freeLists[1].count, 0u);
  EXPECT_EQ(ModelHeap::freeLists[0].first, kNone);
}

// Every unit free: the scan ends at the heap's top.
TEST_F(ModelHeapTest, ExtendTextAreaStopsAtTheHeapTop) {
  OpenSmall(4096);
  while (ModelHeap::highUnit != ModelHeap::lowUnit) ModelHeap::TakeContextUnit();
  for (uint32_t u = ModelHeap::unitsStart; u < ModelHeap::size; u += kUnitSize) {
    ModelHeap::Store32(u, 0);  // as used contexts
  }
  for (uint32_t u = ModelHeap::size - kUnitSize; u >= ModelHeap::unitsStart + kUnitSize; u -= kUnitSize)
    ModelHeap::ReleaseSingleUnit(u);
  ModelHeap::ReleaseSingleUnit(ModelHeap::unitsStart);
  ModelHeap::ExtendTextArea();
  EXPECT_EQ(ModelHeap::unitsStart, ModelHeap::size);
  EXPECT_EQ(ModelHeap::freeLists[0].count, 0u);
  EXPECT_EQ(ModelHeap::UsedBytes(), 0u);
}

TEST_F(ModelHeapTest, MoveBlockUpOnlyNearUnitsStart) {
  OpenSmall();
  uint32_t low = ModelHeap::TakeUnits(2);
  uint32_t high = ModelHeap::TakeUnits(2);
  ModelHeap::ReleaseUnits(high, 2);
  ModelHeap::base[low] = 0x42;
  uint32_t moved = ModelHeap::MoveBlockUp(low, 2);
  EXPECT_EQ(moved, high);
  EXPECT_EQ(ModelHeap::base[moved], 0x42);
  EXPECT_EQ(ModelHeap::unitsStart, low + 2 * kUnitSize);  // the old block was at unitsStart
  // No free block above: unchanged.
  EXPECT_EQ(ModelHeap::MoveBlockUp(moved, 2), moved);
}

TEST_F(ModelHeapTest, UsedBytesCountsEverythingButFreeSpace) {
  OpenSmall();
  ModelHeap::TakeContextUnit();
  uint32_t a = ModelHeap::TakeUnits(5);
  EXPECT_EQ(ModelHeap::UsedBytes(), (1 + 6) * kUnitSize);
  ModelHeap::ReleaseUnits(a, 5);
  ModelHeap::textTop = 10;
  EXPECT_EQ(ModelHeap::UsedBytes(), kUnitSize + 10);
}

}  // namespace

namespace {

// A merge collects the lists from class 0 up, absorbing free neighbours
// above each block, then files the blocks again in the order it collected
// them: a 7-unit run becomes 6 units on list 4 and its last unit on list 0,
// filed after the single unit that was collected first.
TEST_F(ModelHeapTest, MergeFilesInCollectionOrder) {
  OpenSmall();
  uint32_t single = ModelHeap::TakeUnits(1);
  uint32_t used1 = ModelHeap::TakeUnits(1);
  uint32_t four = ModelHeap::TakeUnits(4);
  uint32_t three = ModelHeap::TakeUnits(3);
  uint32_t used2 = ModelHeap::TakeUnits(1);
  ASSERT_EQ(three, four + 4 * kUnitSize);
  ModelHeap::Store32(used1, 0);
  ModelHeap::Store32(used2, 0);
  ModelHeap::ReleaseUnits(three, 3);
  ModelHeap::ReleaseUnits(four, 4);
  ModelHeap::ReleaseUnits(single, 1);
  ModelHeap::MergeFreeBlocks();
  EXPECT_EQ(ModelHeap::freeLists[4].count, 1u);
  EXPECT_EQ(ModelHeap::freeLists[4].first, four);
  EXPECT_EQ(ModelHeap::Load32(four + 8), 6u);
  EXPECT_EQ(ModelHeap::freeLists[0].count, 2u);
  EXPECT_EQ(ModelHeap::freeLists[0].first, four + 6 * kUnitSize);
  EXPECT_EQ(ModelHeap::Load32(four + 6 * kUnitSize + 4), single);
  EXPECT_EQ(ModelHeap::freeLists[2].count, 0u);
  EXPECT_EQ(ModelHeap::freeLists[3].count, 0u);
  EXPECT_EQ(ModelHeap::mergeCountdown, 8192);
}

// Runs longer than 128 units are cut into 128-unit blocks from the bottom.
TEST_F(ModelHeapTest, MergeCutsLongRunsInto128Units) {
  OpenSmall();
  uint32_t a = ModelHeap::TakeUnits(128);
  uint32_t b = ModelHeap::TakeUnits(28);
  uint32_t used = ModelHeap::TakeUnits(1);
  ModelHeap::Store32(used, 0);
  ModelHeap::ReleaseUnits(b, 28);
  ModelHeap::ReleaseUnits(a, 128);
  ModelHeap::MergeFreeBlocks();  // list 12 (b) first: nothing above; then a absorbs b
  EXPECT_EQ(ModelHeap::freeLists[37].count, 1u);
  EXPECT_EQ(ModelHeap::freeLists[37].first, a);
  EXPECT_EQ(ModelHeap::freeLists[12].count, 1u);
  EXPECT_EQ(ModelHeap::freeLists[12].first, b);
}

}  // namespace
