// The chunk and block headers of a compressed member, written as uniform
// fields in the order and widths that decoder/stream_format.h gives.
#pragma once

#include <cstdint>

#include "tools/encoder/range_encoder.h"

// A (the chunk's final length), the LZP flag and, with the flag, B (the
// length of the LZP-coded data). Both lengths at most kMaxChunkLength.
void WriteChunkHeader(RangeEncoder& encoder, uint32_t length, bool lzp, uint32_t codedLength);

// The block's mode and L, the number of bytes its model codes (at most
// kMaxBlockLength).
void WriteBlockHeader(RangeEncoder& encoder, uint8_t mode, uint32_t modelLength);
