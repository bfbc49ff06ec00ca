// Blocks of modes 4, 5 and 6 from arbitrary bytes. The input is a short
// header, up to four blocks of (kind byte, 16-bit little-endian length),
// ended by a kind byte of 0xFF, followed by the range-coded data. Every
// block is decoded into a heap buffer of exactly the room it needs, so the
// sanitizers see any access outside it. Running out of data ends a run
// through the fatal-error path, which the exit hook turns into an exception.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/block_sort.h"
#include "models/mode6_model.h"
#include "models/order0_coder.h"
#include "tests/support/fatal_catcher.h"

namespace {

constexpr size_t kMaxBlocks = 4;
constexpr uint8_t kHeaderEnd = 0xFF;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fatal::CatchFromNowOn();

  struct BlockHeader {
    uint8_t kind;  // 0: sorted (mode 4), 1: order-0 (mode 5), 2: byte pairs (mode 6)
    uint32_t length;
  };
  std::vector<BlockHeader> blocks;
  size_t at = 0;
  while (at < size && data[at] != kHeaderEnd && blocks.size() < kMaxBlocks) {
    if (at + 3 > size) return 0;
    blocks.push_back({static_cast<uint8_t>(data[at] % 3), static_cast<uint32_t>(data[at + 1] | data[at + 2] << 8)});
    at += 3;
  }
  if (at < size && data[at] == kHeaderEnd) ++at;

  try {
    UseMemoryByteSource(data + at, size - at);
    order0Coder.Reset();
    mode6Model.Reset();
    rangeDecoder.Start();
    for (const BlockHeader& block : blocks) {
      if (block.kind == 2) {
        std::vector<uint8_t> buffer(block.length);
        mode6Model.Decode(buffer.data(), block.length);
      } else {
        std::vector<uint8_t> buffer(block.length + 2);
        order0Coder.Decode(buffer.data(), block.length + 2);
        if (block.kind == 0) InvertBlockSort(buffer.data(), block.length);
      }
    }
  } catch (const fatal::Exit&) {
  }
  return 0;
}
