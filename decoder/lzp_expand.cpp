#include "decoder/lzp_expand.h"

#include <cstring>

namespace {

// Reads the length code at coded[p ..] into *count and returns the position
// after it, or 0 when the code does not end before `end`.
uint32_t ReadLengthCode(const uint8_t* coded, uint32_t p, uint32_t end, uint32_t* count) {
  if (p >= end) return 0;
  uint32_t first = coded[p];
  if (first < kLzpShortLimit) {
    *count = first;
    return p + 1;
  }
  if (end - p < 3) return 0;
  uint32_t e = uint32_t(coded[p + 1]) << 8 | coded[p + 2];
  if (e < kLzpMediumLimit) {
    *count = kLzpShortLimit + e;
    return p + 3;
  }
  if (end - p < kLzpMaxCodeSize) return 0;
  uint32_t t = uint32_t(coded[p + 3]) << 16 | uint32_t(coded[p + 4]) << 8 | coded[p + 5];
  *count = kLzpLongBase + t;
  return p + kLzpMaxCodeSize;
}

}  // namespace

void ExpandLzpInto(const uint8_t* coded, uint32_t codedLength, uint8_t* out, uint32_t length,
                   uint32_t* table) {
  // Positions a damaged chunk never writes stay zero, and reads past the
  // current end (a prediction from the last bytes) see defined bytes.
  std::memset(out, 0, size_t(length) + kLzpOutputHeadroom);
  // The prefix: the first 8 coded bytes (fewer when the input is shorter).
  std::memcpy(out, coded, codedLength < kLzpPrefixLength ? codedLength : kLzpPrefixLength);

  LzpOutput output{out, kLzpPrefixLength, length};
  // A chunk of at most 8 bytes is its prefix; bytes coded behind it would
  // need a hash over positions before the start.
  if (length > kLzpPrefixLength) {
    std::memset(table, 0, kLzpTableSize * sizeof(uint32_t));
    uint32_t i = kLzpPrefixLength;
    while (i < codedLength) {
      uint32_t index = LzpHashIndex(out + output.length);
      uint32_t match = table[index];
      uint32_t start = output.length;
      table[index] = start;

      // Verify: the bytes may overlap their own continuation, so each byte
      // is written before the next comparison reads it.
      uint32_t k = 0;
      while (i + k < codedLength && coded[i + k] == out[match + k]) {
        LzpEmit(output, coded[i + k]);
        if (++k == kLzpMinMatch) break;
      }

      if (k == kLzpMinMatch) {
        uint32_t count = 0;
        uint32_t next = ReadLengthCode(coded, i + kLzpMinMatch, codedLength, &count);
        if (next == 0) break;  // damaged: the input ends inside the code
        uint32_t room = length - output.length;
        if (count > room) count = room;
        // A plain forward copy: an overlapping source repeats what was just
        // written. The source starts at most a few bytes past the end (the
        // output only ever moves back from A to A - 1), so it stays in the
        // headroom.
        const uint8_t* from = out + match + kLzpMinMatch;
        uint8_t* to = out + output.length;
        if (from + count <= to) {  // no overlap
          std::memcpy(to, from, count);
        } else {
          for (uint32_t j = 0; j < count; ++j) to[j] = from[j];
        }
        output.length += count;
        i = next;
      } else {
        output.length = start;
        LzpEmit(output, coded[i]);
        ++i;
      }
    }
  }
}
