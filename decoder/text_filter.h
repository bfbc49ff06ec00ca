// The text filter (mode high nibble 1): undoes the letter-group codes
// (text kind 1 only), the capital markers and the line-start spaces, in
// that order. See docs/filters.md.
#pragma once

#include <array>
#include <cstdint>

// Escapes and markers.
constexpr uint8_t kFragmentEscape = 0x04;
constexpr uint8_t kCapitalEscape = 0x01;
constexpr uint8_t kCapitalFirst = 0x02;  // capitalise the next word byte
constexpr uint8_t kCapitalWord = 0x03;   // capitalise the word up to a delimiter
constexpr uint8_t kLineStartSpace = 0x20;
// Mode bit asking for the line-start space removal; mode & 7 is kind - 1.
constexpr uint8_t kTextLineStartBit = 0x08;
constexpr uint8_t kTextKindMask = 0x07;
// Letter groups are at most this long.
constexpr uint32_t kMaxFragmentLength = 4;

// The bytes that end a word, in their canonical order.
constexpr unsigned kDelimiterCount = 26;
extern const uint8_t DelimiterSet[kDelimiterCount];

// A letter group: `length` 2, 3 or 4 letters, or 0 for a byte that stands
// for itself.
struct Fragment {
  uint8_t length;
  char letters[kMaxFragmentLength];
};

// Indexed by byte: 0x80..0xB2 two letters, 0xCE..0xDF four letters,
// 0xE0..0xFC three letters; every other entry has length 0.
extern const std::array<Fragment, 256> FragmentTable;

// True when `byte` is in DelimiterSet.
bool IsDelimiter(uint8_t byte);

// The capital form of `byte` for a text kind 1 .. 8 (kinds 1 and 3: x - 32;
// kind 2: x - 32 up to 0xAF, else x - 80; kinds 4 .. 8 have none and keep
// the byte).
uint8_t CapitalForm(uint8_t byte, unsigned kind);

// The filter of a mode 1x block, in place, with `capacity` the room at
// `data` (the block buffer's 1,310,720 bytes): the letter groups expand
// into the room behind the block and are moved to the start, so the stored
// block and its expansion must fit side by side (length + expanded length
// <= capacity); a longer expansion is cut to the room left. Returns the new
// block length.
uint32_t UndoTextFilter(uint8_t mode, uint8_t* data, uint32_t length, uint32_t capacity);
