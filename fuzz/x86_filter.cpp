// The x86 filter on arbitrary stored blocks stays inside a buffer of their
// exact size, and every prepared block comes back whole. Input: a 32-bit
// member offset (little-endian), then the block.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "decoder/x86_filter.h"
#include "tools/encoder/x86_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t offset = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                    uint32_t(data[3]) << 24;
  std::vector<uint8_t> block(data + 4, data + size);
  std::vector<uint8_t> stored = block;
  UndoX86Filter(stored.data(), uint32_t(stored.size()), offset);

  stored = PrepareX86Block(block.data(), uint32_t(block.size()), offset);
  uint32_t length = UndoX86Filter(stored.data(), uint32_t(stored.size()), offset);
  stored.resize(length);
  if (stored != block) std::abort();
  return 0;
}
