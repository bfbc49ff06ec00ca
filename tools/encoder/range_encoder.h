// The carry-less range encoder, the exact mirror of RangeDecoder: the same
// interval arithmetic and renormalisation, one output byte per shift, and
// four bytes at Flush, so a chunk ends exactly where the decoder stops
// reading.
#pragma once

#include <cstdint>
#include <vector>

#include "base/range_decoder.h"

class RangeEncoder {
 public:
  explicit RangeEncoder(std::vector<uint8_t>& out) : out_(out) {}

  // Begins a chunk (the decoder's Start).
  void Start() {
    low_ = 0;
    range_ = 0xFFFFFFFFu;
  }

  // Codes the symbol [cumFreq, cumFreq + freq) of a total of 2^bits.
  void EncodeShift(uint32_t cumFreq, uint32_t freq, unsigned bits) {
    range_ >>= bits;
    Narrow(cumFreq, freq);
  }

  // Codes the symbol [cumFreq, cumFreq + freq) of the given total.
  void Encode(uint32_t cumFreq, uint32_t freq, uint32_t total) {
    range_ /= total;
    Narrow(cumFreq, freq);
  }

  // A uniform header field of n bits.
  void EncodeUniform(uint32_t value, unsigned bits) { EncodeShift(value, 1, bits); }

  // Ends the chunk: the four bytes that the decoder's Start and its last
  // shifts still read.
  void Flush() {
    for (int i = 0; i < 4; ++i) {
      out_.push_back(static_cast<uint8_t>(low_ >> 24));
      low_ <<= 8;
    }
  }

 private:
  void Narrow(uint32_t cumFreq, uint32_t freq) {
    low_ += cumFreq * range_;
    range_ *= freq;
    for (;;) {
      if ((low_ ^ (low_ + range_)) >= kRangeTop) {
        if (range_ >= kRangeBottom) return;
        range_ = (0u - low_) & kRangeBottomMask;
      }
      out_.push_back(static_cast<uint8_t>(low_ >> 24));
      range_ <<= 8;
      low_ <<= 8;
    }
  }

  std::vector<uint8_t>& out_;
  uint32_t low_ = 0;
  uint32_t range_ = 0xFFFFFFFFu;
};
