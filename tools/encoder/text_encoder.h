// The text preparation of a block, the exact inverse of UndoTextFilter
// (decoder/text_filter.h): a space after every line end, capital letters as
// a marker and the lower-case letter, and for text kind 1 the letter groups
// of FragmentTable as one-byte codes.
#pragma once

#include <cstdint>
#include <vector>

// Inserts a space after every LF that is not the last byte, and after every
// CR that a space follows (so that this space survives).
std::vector<uint8_t> InsertLineStarts(const uint8_t* data, uint32_t length);

// Marks the capitals of a text kind 1 .. 3 (kinds 4 .. 8 have none): a word
// of two or more capitals gets one 0x03 marker, any other capital a 0x02
// marker; the letters are stored in lower case. The bytes 0x01 to 0x03 are
// escaped with 0x01 for every kind.
std::vector<uint8_t> MarkCapitals(const uint8_t* data, uint32_t length, unsigned kind);

// Replaces letter groups by their codes (longest group first); bytes that
// are codes themselves, and the escape 0x04, are escaped with 0x04.
std::vector<uint8_t> CompressFragments(const uint8_t* data, uint32_t length);

// The stored form of a block of mode 0x10..0x1F: line starts when mode bit 3
// is set, then capitals, then letter groups for kind 1. The decoder needs the
// stored block and its expansion side by side in its block buffer:
// TextBlockFits tells whether they fit.
std::vector<uint8_t> PrepareTextBlock(uint8_t mode, const uint8_t* data, uint32_t length);

// True when a stored block of `storedLength` bytes whose letter groups
// expand to `expandedLength` bytes fits a decoder buffer of `capacity`.
inline bool TextBlockFits(uint64_t storedLength, uint64_t expandedLength, uint64_t capacity) {
  return storedLength + expandedLength <= capacity;
}
