// LZP expansion of a chunk: the coded form keeps every byte literally,
// except that after 56 coded bytes that equal what the hash of the 8
// preceding output bytes predicts, a length code says how many further
// predicted bytes to copy. See docs/filters.md.
#pragma once

#include <cstdint>

// Bytes copied literally at the start of every chunk; the hash looks at the
// 8 output bytes before the current end.
constexpr uint32_t kLzpPrefixLength = 8;
// Coded bytes that must equal the prediction before a length code follows.
constexpr uint32_t kLzpMinMatch = 56;
// Entries of the prediction table (16-bit hash).
constexpr uint32_t kLzpTableSize = 1u << 16;
constexpr uint32_t kLzpHashMask = kLzpTableSize - 1;
// Room allocated behind the A result bytes of an expansion.
constexpr uint32_t kLzpOutputHeadroom = 65536;

// Length code: one byte 0..254 is the length itself; 255 and a big-endian
// 16-bit e below 65535 give 255 + e; 255 255 255 and a big-endian 24-bit t
// give 255 + 65535 + t.
constexpr uint32_t kLzpShortLimit = 255;     // first byte that is not a length
constexpr uint32_t kLzpMediumLimit = 65535;  // e value that announces the long form
constexpr uint32_t kLzpLongBase = kLzpShortLimit + kLzpMediumLimit;
constexpr uint32_t kLzpMaxCodeSize = 6;

// Table index for the output that ends at `end` (at least 8 bytes before
// it must be readable): h = (last 4 bytes LE) XOR (the 4 before them, LE),
// index = ((h >> 15) ^ h ^ (h << 3)) & 0xFFFF.
inline uint32_t LzpHashIndex(const uint8_t* end) {
  auto load = [](const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  };
  uint32_t h = load(end - 4) ^ load(end - 8);
  return ((h >> 15) ^ h ^ (h << 3)) & kLzpHashMask;
}

// The output side of an expansion: `length` counts the bytes written so far,
// `limit` is A. The output area must hold at least limit + 56 bytes.
struct LzpOutput {
  uint8_t* data;
  uint32_t length;
  uint32_t limit;
};

// Writes one byte at `length` and advances it; the output never grows past
// `limit` (A >= 1): once full, every further byte replaces the one at A - 1.
inline void LzpEmit(LzpOutput& out, uint8_t byte) {
  uint32_t at = out.length < out.limit ? out.length : out.limit - 1;
  out.data[at] = byte;
  ++at;
  out.length = at == out.limit ? out.limit - 1 : at;
}

// Expands `codedLength` (B) coded bytes into `length` (A) bytes at `out`,
// which must hold length + kLzpOutputHeadroom bytes; `table` is scratch of
// kLzpTableSize entries. Reads only coded[0 .. B). A damaged input never
// leaves the buffers: a length code cut off by the end of the input ends the
// expansion, copies are cut to the room left, bytes coded after the output
// is full replace its last byte, and output positions never written are
// zero. Pure: no allocation, no failure.
void ExpandLzpInto(const uint8_t* coded, uint32_t codedLength, uint8_t* out, uint32_t length,
                   uint32_t* table);

// The chunk's LZP stage: allocates the result (A + 65,536 bytes, std::malloc),
// expands the B coded bytes into it, frees `coded` (std::free) and returns the
// result, whose first A bytes are the chunk. Allocation failure is fatal:
// ArchiveError 1 through ReportFatalErrorAndDeleteArchive.
uint8_t* ExpandLzp(uint8_t* coded, uint32_t codedLength, uint32_t length);
