// The forward order-2 block sort of block mode 4, whose result
// InvertBlockSort (models/block_sort.h) turns back into the block.
#pragma once

#include <cstdint>
#include <vector>

// Returns length + 2 bytes: the block's bytes ordered by the pair of bytes in
// front of each (nearer byte major, positions taken cyclically; equal pairs
// in the order of positions 2 .. length - 1, then 0, then 1), followed by the
// two seed bytes block[0] and block[1]. Blocks shorter than 2 bytes repeat
// their byte as the missing seed (an empty block gets seeds 0 0); the
// decoder reads no seed beyond the block's length.
std::vector<uint8_t> BlockSortForward(const uint8_t* block, uint32_t length);
