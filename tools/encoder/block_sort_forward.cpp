#include "tools/encoder/block_sort_forward.h"

#include "models/block_sort.h"

namespace {

constexpr uint32_t kSeedCount = 2;

// The position that comes `offset` places before `position`, cyclically.
uint32_t Before(uint32_t position, uint32_t offset, uint32_t length) {
  return (position + length - offset % length) % length;
}

}  // namespace

std::vector<uint8_t> BlockSortForward(const uint8_t* block, uint32_t length) {
  std::vector<uint8_t> sorted(length + kSeedCount, 0);
  if (length == 0) return sorted;

  // The positions in the order that breaks ties: 2, 3, ..., length - 1, 0, 1
  // (for blocks of one or two bytes, simply their positions from 0 on when
  // that is all there is).
  auto positionAt = [length](uint32_t rank) { return length < kSeedCount ? rank : (rank + kSeedCount) % length; };
  auto keyOf = [block, length](uint32_t position) {
    return BlockSortPairKey(block[Before(position, 1, length)], block[Before(position, 2, length)]);
  };

  // A stable counting sort on the pair key.
  std::vector<uint32_t> start(kBlockSortPairs + 1, 0);
  for (uint32_t position = 0; position < length; ++position) ++start[keyOf(position) + 1];
  for (uint32_t k = 0; k < kBlockSortPairs; ++k) start[k + 1] += start[k];
  for (uint32_t rank = 0; rank < length; ++rank) {
    uint32_t position = positionAt(rank);
    sorted[start[keyOf(position)]++] = block[position];
  }

  sorted[length] = block[0];
  sorted[length + 1] = block[1 % length];
  return sorted;
}
