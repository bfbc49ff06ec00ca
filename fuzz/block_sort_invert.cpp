// The block-sort inversion on arbitrary sorted bytes and seeds: the input is
// the L sorted bytes followed by the two seeds, copied into a heap buffer of
// exactly L + 2 bytes so the sanitizers see any access outside it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "models/block_sort.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::vector<uint8_t> block(data, data + size);
  auto length = static_cast<uint32_t>(size - 2);
  uint8_t seeds[2] = {block[length], block[length + 1]};
  InvertBlockSort(block.data(), length);
  // Nothing behind the block is written.
  if (std::memcmp(block.data() + length, seeds, 2) != 0) __builtin_trap();
  return 0;
}
