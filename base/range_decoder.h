// The carry-less range decoder: 32-bit unsigned state, renormalised a byte
// at a time with a top threshold of 2^24 and a bottom threshold of 2^15.
// It is the single source of symbols for the chunk and block headers and for
// every model; see docs/stream-format.md. It lives in the shared base so
// that models/ and decoder/ both build on it without depending on each
// other.
#pragma once

#include <cstdint>

#include "base/byte_source.h"

constexpr uint32_t kRangeTop = 1u << 24;     // renormalise while the top bytes agree
constexpr uint32_t kRangeBottom = 1u << 15;  // least range after a symbol
constexpr uint32_t kRangeBottomMask = kRangeBottom - 1;

struct RangeDecoder {
  uint32_t low;
  uint32_t range;
  uint32_t code;

  // Loads the first four bytes of a chunk. Called once per chunk.
  void Start() {
    code = 0;
    low = 0;
    range = 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) code = (code << 8) | ReadArchiveByte();
  }

  // For symbols whose frequencies add up to 2^bits (bits 1 .. 15). In a
  // correct stream the result is below 2^bits; a damaged one may give more.
  uint32_t GetFreqShift(unsigned bits) {
    range >>= bits;
    return (code - low) / range;
  }

  // For symbols whose frequencies add up to total (1 .. 2^15).
  uint32_t GetFreq(uint32_t total) {
    range /= total;
    return (code - low) / range;
  }

  // Narrows the interval to the symbol [cumFreq, cumFreq + freq) of the
  // preceding GetFreq or GetFreqShift.
  void Decode(uint32_t cumFreq, uint32_t freq) {
    low += cumFreq * range;
    range *= freq;
    Normalize();
  }

  void Normalize() {
    for (;;) {
      if ((low ^ (low + range)) >= kRangeTop) {
        if (range >= kRangeBottom) return;
        range = (0u - low) & kRangeBottomMask;
      }
      code = (code << 8) | ReadArchiveByte();
      range <<= 8;
      low <<= 8;
    }
  }

  // A uniform header field of n bits: one symbol of total 2^n, frequency 1.
  uint32_t DecodeUniform(unsigned bits) {
    uint32_t value = GetFreqShift(bits);
    Decode(value, 1);
    return value;
  }
};

// The one decoder of the process, restarted at every chunk.
extern RangeDecoder rangeDecoder;
