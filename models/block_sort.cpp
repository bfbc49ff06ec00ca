#include "models/block_sort.h"

#include <cstdlib>
#include <cstring>

#include "base/fatal_error.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kSeedCount = 2;

}  // namespace

void InvertBlockSort(uint8_t* block, uint32_t length) {
  if (length < kSeedCount) {
    // Only as many seeds as the block has bytes; the order is the seeds'.
    if (length == 1) block[0] = block[1];
    return;
  }

  // One work area: the pair table, then the restored bytes. A single
  // allocation leaves nothing behind when it fails.
  constexpr size_t kTableBytes = kBlockSortPairs * sizeof(uint32_t);
  auto* area = static_cast<uint8_t*>(platform::Allocate(kTableBytes + length));
  if (area == nullptr) ReportFatalErrorAndDeleteArchive(kErrorMemory);
  auto* next = reinterpret_cast<uint32_t*>(area);
  std::memset(next, 0, kTableBytes);

  // How often each byte occurs: the sorted bytes fall into one range per
  // nearer preceding byte c, as long as c's count, in the order of c.
  for (uint32_t j = 0; j < length; ++j) ++next[block[j]];

  // The bytes in the range of c are the bytes that follow a c: count each
  // pair (that byte, c). A pair count of c lands at c itself (the byte 0
  // after c) or at 256 and above, so the histogram entries of the bytes
  // after c are still intact when their turn comes.
  uint32_t position = 0;
  for (uint32_t c = 0; c < 256; ++c) {
    uint32_t start = position;
    position += next[c];
    next[c] = 0;
    for (uint32_t j = start; j < position; ++j) ++next[BlockSortPairKey(block[j], static_cast<uint8_t>(c))];
  }

  // Exclusive prefix sums: the first sorted position of every pair's group.
  uint32_t total = 0;
  for (uint32_t k = 0; k < kBlockSortPairs; ++k) {
    uint32_t groupSize = next[k];
    next[k] = total;
    total += groupSize;
  }

  // Walk the block from the seeds: each byte is the next unread one of the
  // group its two predecessors name. In a correct block every group pointer
  // stays inside its group; a damaged one can run past the sorted bytes, and
  // is then not followed (the byte becomes 0).
  uint8_t* out = area + kTableBytes;
  out[0] = block[length];
  out[1] = block[length + 1];
  for (uint32_t i = kSeedCount; i < length; ++i) {
    uint32_t& pointer = next[BlockSortPairKey(out[i - 1], out[i - 2])];
    if (pointer < length) {
      out[i] = block[pointer];
      ++pointer;
    } else {
      out[i] = 0;
    }
  }

  std::memcpy(block, out, length);
  std::free(area);
}
