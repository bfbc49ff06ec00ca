/*
 * Builds the stored form of channel blocks. PrepareChannelBlock copies the block into
 * channel-major order with Interleave, then, chosen by the mode's high nibble, runs ApplyDelta or
 * ApplyPredictor in place on that copy.
 */
#include "tools/encoder/channel_encoder.h"

#include "decoder/channel_filter.h"
#include "decoder/predictor.h"

void Interleave(const uint8_t* data, uint32_t length, unsigned channels, uint8_t* out) {
  // A count of 0 is treated as 1 channel, a plain copy; without this, `at += 0` would never end.
  if (channels == 0) channels = 1;
  // Stopping at `length` skips channels that would be empty. Every position is written exactly
  // once, so `out` gets exactly `length` bytes.
  for (unsigned j = 0; j < channels && j < length; ++j) {
    for (uint32_t at = j; at < length; at += channels) *out++ = data[at];
  }
}

void ApplyDelta(uint8_t* data, uint32_t length) {
  // Runs from the end down, so each subtraction still sees the unchanged byte before it. Byte 0
  // stays as it is; for example 5, 7, 10 becomes 5, 2, 3.
  for (uint32_t i = length; i-- > 1;) data[i] = uint8_t(data[i] - data[i - 1]);
}

void ApplyPredictor(uint8_t* data, uint32_t length) {
  PredictorState state;
  for (uint32_t i = 0; i < length; ++i) {
    uint8_t original = data[i];
    data[i] = uint8_t(state.Predict() - original);
    // The state advances on the original byte and its residual, which the inverse also has at that
    // step.
    state.Update(data[i], original);
  }
}

std::vector<uint8_t> PrepareChannelBlock(uint8_t mode, const uint8_t* data, uint32_t length) {
  std::vector<uint8_t> out(length);
  if (length == 0) return out;
  // The low nibble 0..15 gives 1..16 channels.
  Interleave(data, length, (mode & 0x0F) + 1u, out.data());
  switch (mode >> 4) {
    case kModeDelta: ApplyDelta(out.data(), length); break;
    case kModePredictor: ApplyPredictor(out.data(), length); break;
    default: break;
  }
  return out;
}
