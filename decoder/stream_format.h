// The chunk and block framing of a compressed member, shared by the decoder
// and the encoder in tools/encoder/. See docs/stream-format.md.
//
// A member's data is one or more chunks back to back. Each chunk is range
// coded from its first byte and starts with its header (every field a
// uniform field of the given width):
//   A (14 bits low, 10 bits high), LZP flag (1 bit), and with the flag
//   B (14 bits low, 10 bits high);
// then blocks until the block phase has gathered its target (B with LZP,
// else A). Each block is: mode (8 bits), L (14 bits low, 5 bits high), and
// the L symbols of the model that the mode names.
#pragma once

#include <cstdint>

#include "base/fatal_error.h"

// Header field widths.
constexpr unsigned kChunkLengthLowBits = 14;
constexpr unsigned kChunkLengthHighBits = 10;
constexpr unsigned kLzpFlagBits = 1;
constexpr unsigned kBlockModeBits = 8;
constexpr unsigned kBlockLengthLowBits = 14;
constexpr unsigned kBlockLengthHighBits = 5;

// The largest chunk (A or B) and block (L) the fields can carry.
constexpr uint32_t kMaxChunkLength = (1u << (kChunkLengthLowBits + kChunkLengthHighBits)) - 1;  // 16,777,215
constexpr uint32_t kMaxBlockLength = (1u << (kBlockLengthLowBits + kBlockLengthHighBits)) - 1;  // 524,287

// The chunk buffer holds the block phase's target plus this much, so the
// last block of a chunk may run a little past the target.
constexpr uint32_t kChunkHeadroom = 10000;

// The block buffer: a block's model output at its start, with room behind
// it for the filters' second area.
constexpr uint32_t kBlockBufferSize = 0x140000;  // 1,310,720

// The high nibble of a block mode names the model and the filter; the low
// nibble is the filter's parameter.
enum BlockKind : uint8_t {
  kBlockPlain = 0,      // context model, no filter
  kBlockText = 1,       // context model, text filter
  kBlockX86 = 2,        // context model, x86 code filter
  kBlockChannels = 3,   // context model, channel de-interleave
  kBlockSorted = 4,     // order-0 coder + block-sort inversion, delta, channels
  kBlockPredicted = 5,  // order-0 coder, predictor, channels
  kBlockPairs = 6,      // mode-6 byte-pair model, no filter
  // 7 to 15: context model, no filter
};

inline uint8_t BlockKindOf(uint8_t mode) { return static_cast<uint8_t>(mode >> 4); }
inline uint8_t BlockParameterOf(uint8_t mode) { return static_cast<uint8_t>(mode & 0x0F); }
inline uint8_t MakeBlockMode(uint8_t kind, uint8_t parameter) {
  return static_cast<uint8_t>((kind << 4) | (parameter & 0x0F));
}

// Modes 4 and 5 code this many symbols more than the block's length (the
// block-sort seed bytes, or padding in mode 5).
constexpr uint32_t kOrder0ExtraSymbols = 2;

// Failures of framing that a correct stream never produces; they end the
// process like every other decoder failure, before any byte outside a buffer
// is touched or any wrong byte is handed on:
// - the blocks of a chunk gather more than its buffer holds,
// - a chunk is longer than what remains of its member,
// - an x86 block shorter than its 6 trailing bytes,
// - a block whose mode this decoder cannot decode.
constexpr ArchiveError kErrorDamagedStream = kErrorHeaderDamage;

// A method byte without model parameters (0, 7 and anything above 7).
constexpr ArchiveError kErrorUnknownMethod = kErrorOtherVersion;
