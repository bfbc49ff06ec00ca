// Helpers of the context-model tests: encoding and decoding a sequence of
// blocks outside any archive. Their sample inputs come from
// tests/support/sample_data.h, their fatal paths go to
// tests/support/fatal_catcher.h.
#pragma once

#include <cstdint>
#include <vector>

namespace model_test {

// How a model is set up for a round trip.
struct ModelSetup {
  int order;
  uint32_t heapBytes;  // model memory
  bool cutOff;
};

// Block and chunk boundaries: blocks of the given lengths (the last one
// takes the rest); a new chunk (range coder restart) every chunkBlocks.
struct Layout {
  std::vector<uint32_t> blockLengths;
  uint32_t chunkBlocks = 0;  // 0: one chunk
};

// Encodes data with a fresh model; returns the range-coded bytes.
std::vector<uint8_t> Encode(const ModelSetup& setup, const std::vector<uint8_t>& data, const Layout& layout = {});
// Decodes size bytes with a fresh model, block by block as Encode laid them.
std::vector<uint8_t> Decode(const ModelSetup& setup, const std::vector<uint8_t>& coded, uint32_t size,
                            const Layout& layout = {});

}  // namespace model_test
