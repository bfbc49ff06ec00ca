#include "tools/encoder/lzp_encoder.h"

#include "decoder/lzp_expand.h"

namespace {

// The longest copy one length code can carry (t is 24 bits).
constexpr uint32_t kLzpMaxCopy = kLzpLongBase + 0xFFFFFFu;

void PutLengthCode(std::vector<uint8_t>& out, uint32_t count) {
  if (count < kLzpShortLimit) {
    out.push_back(uint8_t(count));
    return;
  }
  uint32_t e = count - kLzpShortLimit;
  if (e < kLzpMediumLimit) {
    out.insert(out.end(), {uint8_t(kLzpShortLimit), uint8_t(e >> 8), uint8_t(e)});
    return;
  }
  uint32_t t = count - kLzpLongBase;
  out.insert(out.end(), {uint8_t(kLzpShortLimit), 0xFF, 0xFF, uint8_t(t >> 16), uint8_t(t >> 8),
                         uint8_t(t)});
}

}  // namespace

// The decoder verifies the next 56 coded bytes against the prediction. The
// coded bytes that follow a position are always that position's original
// bytes for at least 56 of them (a match emits its 56 bytes before its
// code), so the decoder's verification succeeds exactly where the original
// bytes equal the prediction, which is what this walk tests.
std::vector<uint8_t> EncodeLzp(const uint8_t* data, uint32_t length) {
  std::vector<uint8_t> out;
  out.reserve(length + length / 64 + 16);
  uint32_t prefix = length < kLzpPrefixLength ? length : kLzpPrefixLength;
  out.assign(data, data + prefix);
  if (length <= kLzpPrefixLength) return out;

  std::vector<uint32_t> table(kLzpTableSize, 0);
  uint32_t pos = kLzpPrefixLength;
  while (pos < length) {
    uint32_t index = LzpHashIndex(data + pos);
    uint32_t match = table[index];
    table[index] = pos;

    bool verified = length - pos >= kLzpMinMatch;
    for (uint32_t k = 0; verified && k < kLzpMinMatch; ++k) {
      verified = data[match + k] == data[pos + k];
    }
    if (!verified) {
      out.push_back(data[pos++]);
      continue;
    }
    uint32_t copyFrom = pos + kLzpMinMatch;
    uint32_t count = 0;
    while (copyFrom + count < length && count < kLzpMaxCopy &&
           data[match + kLzpMinMatch + count] == data[copyFrom + count]) {
      ++count;
    }
    out.insert(out.end(), data + pos, data + copyFrom);
    PutLengthCode(out, count);
    pos = copyFrom + count;
  }
  return out;
}
