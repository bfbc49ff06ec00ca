// The decoder state that the framing shares with the models and filters:
// one instance for the process.
#pragma once

#include <cstdint>

#include "decoder/stream_format.h"

struct BlockState {
  // A block's model output at the start; the filters transform it in place
  // and leave the block's final bytes at the start.
  uint8_t buffer[kBlockBufferSize];
  // Valid bytes at the start of the buffer: L from the header, then what
  // the filter leaves.
  uint32_t length;
  // The current block's mode byte.
  uint8_t mode;
  // Bytes that all earlier blocks of the current member or group produced,
  // each counted after its filter, before any LZP expansion.
  uint32_t memberOffset;
  // The method of the current stream (SetStreamMethod).
  uint8_t method;
};

extern BlockState blockState;
