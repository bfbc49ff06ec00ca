// The channel, delta and predictor filters of every mode stay within a
// buffer of twice the block and give back what the encoder prepared.
// Input: the mode (0x30 .. 0x5F after folding), then the block.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "decoder/channel_filter.h"
#include "tools/encoder/channel_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  uint8_t mode = uint8_t(0x30 + data[0] % 0x30);
  std::vector<uint8_t> block(data + 1, data + size);
  uint32_t length = uint32_t(block.size());

  // The block as stored, whatever it holds.
  std::vector<uint8_t> raw(block);
  raw.resize(2 * size_t(length));
  UndoChannelFilter(mode, raw.data(), length, uint32_t(raw.size()));

  std::vector<uint8_t> stored = PrepareChannelBlock(mode, block.data(), length);
  stored.resize(2 * size_t(length));
  UndoChannelFilter(mode, stored.data(), length, uint32_t(stored.size()));
  stored.resize(length);
  if (stored != block) std::abort();
  return 0;
}
