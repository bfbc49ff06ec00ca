// Context-model blocks from arbitrary bytes. The input is a short header:
// the order (byte % 15 + 2), a settings byte (bit 0: cut-off restoration,
// bits 1-2: a heap of 8, 16, 64 or 256 KiB, small enough to be exhausted
// often), then up to four blocks as 16-bit little-endian lengths ended by
// 0xFFFF, followed by the range-coded data (the chunk's first four bytes
// load the decoder). Each block is decoded into a heap buffer of exactly its
// length, so the sanitizers see any access outside it or the model's heap.
// Running out of data ends a run through the fatal-error path, which the
// exit hook turns into an exception.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/context_model.h"
#include "tests/support/fatal_catcher.h"

namespace {

constexpr size_t kMaxBlocks = 4;
constexpr uint32_t kHeaderEnd = 0xFFFF;
constexpr uint32_t kHeapKiB[] = {8, 16, 64, 256};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fatal::CatchFromNowOn();
  if (size < 2) return 0;
  const uint8_t order = static_cast<uint8_t>(data[0] % 15 + 2);
  const bool cutOff = (data[1] & 1) != 0;
  const uint32_t heapBytes = kHeapKiB[(data[1] >> 1) & 3] * 1024;

  std::vector<uint32_t> blocks;
  size_t at = 2;
  while (at + 2 <= size && blocks.size() < kMaxBlocks) {
    uint32_t length = data[at] | data[at + 1] << 8;
    at += 2;
    if (length == kHeaderEnd) break;
    blocks.push_back(length);
  }

  try {
    UseMemoryByteSource(data + at, size - at);
    ContextModel::InitWithHeapBytes(order, heapBytes, cutOff);
    rangeDecoder.Start();
    for (uint32_t length : blocks) {
      std::vector<uint8_t> buffer(length);
      ContextModel::DecodeBytes(buffer.data(), length);
    }
  } catch (const fatal::Exit&) {
  }
  ContextModel::Release();
  return 0;
}
