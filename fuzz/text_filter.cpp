// The text filter on arbitrary stored blocks stays inside its buffer, and
// every prepared text comes back whole. Input: the mode's low nibble, a
// room byte, then the block.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "decoder/text_filter.h"
#include "tools/encoder/text_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint8_t mode = uint8_t(0x10 | (data[0] & 0x0F));
  uint32_t length = uint32_t(size - 2);
  const uint8_t* block = data + 2;

  // A buffer from the block's size up to five times it.
  size_t capacity = length + size_t(length) * (data[1] % 5);
  std::vector<uint8_t> buffer(capacity ? capacity : 1);
  std::copy(block, block + length, buffer.begin());
  UndoTextFilter(mode, buffer.data(), length, uint32_t(capacity));

  std::vector<uint8_t> stored = PrepareTextBlock(mode, block, length);
  std::vector<uint8_t> room(stored.size() * 5 + 1);
  std::copy(stored.begin(), stored.end(), room.begin());
  uint32_t back = UndoTextFilter(mode, room.data(), uint32_t(stored.size()), uint32_t(room.size()));
  if (back != length || !std::equal(block, block + length, room.begin())) std::abort();
  return 0;
}
