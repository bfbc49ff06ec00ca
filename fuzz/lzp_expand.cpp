// LZP expansion of arbitrary coded bytes stays inside buffers of exactly
// A + 65,536 bytes, and the encoder's output of any input expands back to it.
// Input: two bytes of A (little-endian), then the coded bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "decoder/lzp_expand.h"
#include "tools/encoder/lzp_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint32_t length = uint32_t(data[0]) | uint32_t(data[1]) << 8;
  const uint8_t* coded = data + 2;
  uint32_t codedLength = uint32_t(size - 2);

  std::vector<uint32_t> table(kLzpTableSize);
  std::vector<uint8_t> out(size_t(length) + kLzpOutputHeadroom);
  ExpandLzpInto(coded, codedLength, out.data(), length, table.data());

  std::vector<uint8_t> encoded = EncodeLzp(coded, codedLength);
  std::vector<uint8_t> back(size_t(codedLength) + kLzpOutputHeadroom);
  ExpandLzpInto(encoded.data(), uint32_t(encoded.size()), back.data(), codedLength, table.data());
  if (std::memcmp(back.data(), coded, codedLength) != 0) std::abort();
  return 0;
}
