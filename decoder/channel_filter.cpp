/*
 * Reverses the numeric-block filters in place. The mode's high nibble chooses delta or predictor
 * reversal, or neither for nibble 3. The low nibble plus one then gives the channel count for the
 * de-interleave, which uses the room behind the block.
 */
#include "decoder/channel_filter.h"

#include <cstring>

#include "decoder/predictor.h"

void UndoDelta(uint8_t* data, uint32_t length) {
  for (uint32_t i = 1; i < length; ++i) data[i] = uint8_t(data[i] + data[i - 1]);
}

void Deinterleave(uint8_t* data, uint32_t length, unsigned channels, uint8_t* scratch) {
  if (channels <= 1 || length == 0) return;
  const uint8_t* in = data;
  for (unsigned j = 0; j < channels && j < length; ++j) {
    // For example, with length 5 and 2 channels, stored bytes a b c d e go to positions 0, 2, 4
    // (a, b, c) and then 1, 3 (d, e).
    for (uint32_t at = j; at < length; at += channels) scratch[at] = *in++;
  }
  std::memcpy(data, scratch, length);
}

void UndoChannelFilter(uint8_t mode, uint8_t* data, uint32_t length, uint32_t capacity) {
  uint8_t kind = mode >> 4;
  if (kind == kModeDelta) {
    UndoDelta(data, length);
  } else if (kind == kModePredictor) {
    UndoPredictor(data, length);
  } else if (kind != kModeChannels) {
    return;
  }
  unsigned channels = (mode & 0x0F) + 1u;
  if (channels > 1 && uint64_t(length) * 2 <= capacity) {
    Deinterleave(data, length, channels, data + length);
  }
}
