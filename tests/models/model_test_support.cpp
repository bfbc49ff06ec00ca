/*
 * Round-trips bytes through the context model: Encode and Decode each reinitialize the model with
 * the same order, memory and cutOff, then walk the same block layout through ForEachBlock, so both
 * sides see matching block and chunk boundaries. At each chunk start, Encode flushes and restarts
 * its range encoder, and Decode restarts the global rangeDecoder reading the coded bytes.
 */
#include "tests/models/model_test_support.h"

#include <algorithm>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/context_model.h"
#include "tools/encoder/context_model_encoder.h"
#include "tools/encoder/range_encoder.h"

namespace model_test {

namespace {

// Calls block(offset, length, startsChunk) for each block of the layout.
template <class F>
void ForEachBlock(const Layout& layout, uint32_t size, F block) {
  uint32_t offset = 0;
  size_t index = 0;
  // The do-while gives an empty input one block of length 0.
  do {
    uint32_t length = size - offset;
    // Past the listed lengths the block takes the rest: lengths {10} with size 25 give blocks of
    // 10 and 15.
    if (index < layout.blockLengths.size()) length = std::min(length, layout.blockLengths[index]);
    // With chunkBlocks 2, blocks 0, 2 and 4 start chunks.
    bool startsChunk = index == 0 || (layout.chunkBlocks != 0 && index % layout.chunkBlocks == 0);
    block(offset, length, startsChunk);
    offset += length;
    ++index;
  } while (offset < size);
}

}  // namespace

std::vector<uint8_t> Encode(const ModelSetup& setup, const std::vector<uint8_t>& data, const Layout& layout) {
  std::vector<uint8_t> out;
  RangeEncoder encoder(out);
  ContextModel::InitWithHeapBytes(static_cast<uint8_t>(setup.order), setup.heapBytes, setup.cutOff);
  bool open = false;
  ForEachBlock(layout, static_cast<uint32_t>(data.size()), [&](uint32_t offset, uint32_t length, bool startsChunk) {
    if (startsChunk) {
      // An earlier chunk is flushed only when a new one starts.
      if (open) encoder.Flush();
      encoder.Start();
      open = true;
    }
    ContextModelEncodeBytes(encoder, data.data() + offset, length);
  });
  encoder.Flush();
  return out;
}

std::vector<uint8_t> Decode(const ModelSetup& setup, const std::vector<uint8_t>& coded, uint32_t size,
                            const Layout& layout) {
  std::vector<uint8_t> out(size, 0);
  UseMemoryByteSource(coded.data(), coded.size());
  ContextModel::InitWithHeapBytes(static_cast<uint8_t>(setup.order), setup.heapBytes, setup.cutOff);
  ForEachBlock(layout, size, [&](uint32_t offset, uint32_t length, bool startsChunk) {
    if (startsChunk) rangeDecoder.Start();
    ContextModel::DecodeBytes(out.data() + offset, length);
  });
  return out;
}

}  // namespace model_test
