// Codes a sequence of blocks of modes 4, 5 and 6 the way a member carries
// them (one coder state for the member, range coding restarted at chunk
// boundaries) and decodes it again with the program's decoder.
#pragma once

#include <cstdint>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/block_sort.h"
#include "models/mode6_model.h"
#include "models/order0_coder.h"
#include "tools/encoder/mode6_encoder.h"
#include "tools/encoder/order0_encoder.h"
#include "tools/encoder/range_encoder.h"

namespace member {

enum class Mode { kSorted, kOrder0, kMode6 };

struct Block {
  Mode mode;
  std::vector<uint8_t> bytes;
  bool startsChunk = false;  // a new chunk (range coder restart) begins here
};

// The member's compressed bytes; the states the encoder ends with are
// returned for comparison with the decoder's.
inline std::vector<uint8_t> Encode(const std::vector<Block>& blocks, Order0Coder& order0, Mode6Model& mode6) {
  std::vector<uint8_t> stream;
  RangeEncoder encoder(stream);
  order0.Reset();
  mode6.Reset();
  encoder.Start();
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    if (block.startsChunk && b > 0) {
      encoder.Flush();
      encoder.Start();
    }
    auto length = static_cast<uint32_t>(block.bytes.size());
    switch (block.mode) {
      case Mode::kSorted: EncodeSortedBlock(encoder, order0, block.bytes.data(), length); break;
      case Mode::kOrder0: EncodeOrder0Block(encoder, order0, block.bytes.data(), length); break;
      case Mode::kMode6: Mode6Encode(encoder, mode6, block.bytes.data(), length); break;
    }
  }
  encoder.Flush();
  return stream;
}

// Decodes the blocks whose modes and lengths `blocks` gives, each into a
// heap buffer of exactly the room it needs, so the sanitizer sees any
// stray access. Returns the blocks' bytes; `consumed`, when given, gets the
// compressed bytes read after each block (a block's bytes depend on nothing
// behind that point).
inline std::vector<std::vector<uint8_t>> Decode(const std::vector<Block>& blocks, const std::vector<uint8_t>& stream,
                                                std::vector<size_t>* consumed = nullptr) {
  std::vector<std::vector<uint8_t>> result;
  UseMemoryByteSource(stream.data(), stream.size());
  order0Coder.Reset();
  mode6Model.Reset();
  rangeDecoder.Start();
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    if (block.startsChunk && b > 0) rangeDecoder.Start();
    auto length = static_cast<uint32_t>(block.bytes.size());
    std::vector<uint8_t> buffer;
    switch (block.mode) {
      case Mode::kSorted:
        buffer.resize(length + 2);
        order0Coder.Decode(buffer.data(), length + 2);
        InvertBlockSort(buffer.data(), length);
        break;
      case Mode::kOrder0:
        buffer.resize(length + 2);
        order0Coder.Decode(buffer.data(), length + 2);
        break;
      case Mode::kMode6:
        buffer.resize(length);
        mode6Model.Decode(buffer.data(), length);
        break;
    }
    buffer.resize(length);
    result.push_back(buffer);
    if (consumed != nullptr) consumed->push_back(MemoryBytesConsumed());
  }
  return result;
}

}  // namespace member
