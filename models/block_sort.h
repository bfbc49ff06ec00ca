// The order-2 block sort of block mode 4, decoding side. A sorted block holds
// the block's L bytes ordered by the two bytes in front of each (the nearer
// one as the major key, positions taken cyclically), bytes with equal pairs in
// the order of their positions 2, 3, ..., L - 1, 0, 1; behind them stand two
// seed bytes, the block's first two bytes. See docs/order0-and-mode6.md.
// The forward sort is tools/encoder/block_sort_forward.h.
#pragma once

#include <cstdint>

// One counter per pair of preceding bytes (nearer byte x 256 + farther byte).
constexpr uint32_t kBlockSortPairs = 65536;

// The key of the byte that follows `nearer`, which itself follows `farther`.
inline uint32_t BlockSortPairKey(uint8_t nearer, uint8_t farther) {
  return static_cast<uint32_t>(nearer) * 256u + farther;
}

// Replaces block[0 .. length - 1], the sorted bytes, by the block in its
// original order, taking the seeds from block[length] and block[length + 1]
// (both must be readable). Writes nothing at or beyond `length`: a block of
// 0 bytes stays empty and one of 1 byte becomes its first seed.
// Damaged bytes give some output but never a read outside block[0 ..
// length + 1]. The work areas (256 KiB and `length` bytes) come from the
// heap; when they cannot be had the archive is deleted and the process ends
// with "Memory allocation error!".
void InvertBlockSort(uint8_t* block, uint32_t length);
