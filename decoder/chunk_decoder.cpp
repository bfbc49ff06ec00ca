#include "decoder/chunk_decoder.h"

#include <cstdlib>
#include <cstring>

#include "base/fatal_error.h"
#include "base/range_decoder.h"
#include "decoder/block_decoder.h"
#include "decoder/block_state.h"
#include "decoder/header_field.h"
#include "decoder/lzp_expand.h"
#include "decoder/stream_format.h"
#include "platform/platform.h"

namespace {

// The chunk buffer between its allocation and the moment its owner frees
// it: a fatal error leaves it reachable here.
uint8_t* chunkBuffer = nullptr;

uint32_t DecodeLength(unsigned highBits) {
  uint32_t low = DecodeHeaderField(kChunkLengthLowBits);
  uint32_t high = DecodeHeaderField(highBits);
  return low + (high << kChunkLengthLowBits);
}

}  // namespace

DecodedChunk DecodeChunk() {
  FreeUnfinishedChunk();
  rangeDecoder.Start();
  uint32_t length = DecodeLength(kChunkLengthHighBits);
  bool lzp = DecodeHeaderField(kLzpFlagBits) != 0;
  uint32_t codedLength = lzp ? DecodeLength(kChunkLengthHighBits) : length;

  // Both lengths are below 2^24, so the sum cannot wrap.
  uint32_t capacity = codedLength + kChunkHeadroom;
  chunkBuffer = static_cast<uint8_t*>(platform::Allocate(capacity));
  if (chunkBuffer == nullptr) ReportFatalErrorAndDeleteArchive(kErrorMemory);

  uint32_t fill = 0;
  while (fill < codedLength) {
    DecodeBlock();
    // The last block may run into the headroom, never past it.
    if (blockState.length > capacity - fill) ReportFatalError(kErrorDamagedStream);
    std::memcpy(chunkBuffer + fill, blockState.buffer, blockState.length);
    fill += blockState.length;
  }

  if (lzp) {
    // ExpandLzp frees the coded bytes once it has expanded them.
    chunkBuffer = ExpandLzp(chunkBuffer, codedLength, length);
  }
  return DecodedChunk{chunkBuffer, length};
}

void FreeUnfinishedChunk() {
  std::free(chunkBuffer);
  chunkBuffer = nullptr;
}

uint8_t* HandOverChunk() {
  uint8_t* bytes = chunkBuffer;
  chunkBuffer = nullptr;
  return bytes;
}
