/*
 * Undoes a block's text filter in place, in three steps that each return the length the next one
 * works on. For kind 1, UndoTextFilter first expands the letter-group codes into the free room
 * behind the block and moves the result to the front. RestoreCapitals then turns marked words into
 * capital forms and drops the markers. When the mode's line-start bit is set, RestoreLineStarts
 * finally drops one space after each CR or LF.
 */
#include "decoder/text_filter.h"
#include "decoder/text_filter_internal.h"

#include <cstring>

namespace {

// Text kinds with a capital form, and the code page 866 split of kind 2.
constexpr unsigned kKindFragments = 1;
constexpr unsigned kKindCp866 = 2;
constexpr unsigned kKindPlain = 3;
constexpr uint8_t kCp866LowerFirstHalfEnd = 0xAF;  // x - 32 up to here, x - 80 above
constexpr uint8_t kCR = 0x0D;
constexpr uint8_t kLF = 0x0A;

// A 256-entry yes/no table marking every byte listed in DelimiterSet.
struct DelimiterLookup {
  bool is[256] = {};
  DelimiterLookup() {
    for (uint8_t d : DelimiterSet) is[d] = true;
  }
};

// Built once, on the first call.
const DelimiterLookup& Delimiters() {
  static const DelimiterLookup lookup;
  return lookup;
}

}  // namespace

bool IsDelimiter(uint8_t byte) { return Delimiters().is[byte]; }

// Kind 1: 'a' (0x61) becomes 0x41. Kind 2: 0xA0 becomes 0x80 and 0xE0 becomes 0x90.
uint8_t CapitalForm(uint8_t byte, unsigned kind) {
  if (kind == kKindFragments || kind == kKindPlain) return uint8_t(byte - 32);
  if (kind == kKindCp866) return uint8_t(byte <= kCp866LowerFirstHalfEnd ? byte - 32 : byte - 80);
  return byte;
}

uint32_t ExpandFragments(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t room) {
  uint32_t w = 0;
  for (uint32_t r = 0; r < length; ++r) {
    uint8_t x = in[r];
    if (x == kFragmentEscape) {
      if (++r == length) break;  // a trailing escape has nothing to escape
      if (w == room) break;
      out[w++] = in[r];
      continue;
    }
    const Fragment& f = FragmentTable[x];
    if (f.length == 0) {
      if (w == room) break;
      out[w++] = x;
      continue;
    }
    // Unsigned subtraction is safe here because w never passes room.
    if (room - w < f.length) {
      // Cut at the room: the part that fits, then stop.
      std::memcpy(out + w, f.letters, room - w);
      w = room;
      break;
    }
    std::memcpy(out + w, f.letters, f.length);
    w += f.length;
  }
  return w;
}

uint32_t RestoreCapitals(uint8_t* data, uint32_t length, unsigned kind) {
  const DelimiterLookup& delimiters = Delimiters();
  uint8_t state = 0;
  uint32_t count = 0;
  uint32_t w = 0;
  for (uint32_t r = 0; r < length; ++r) {
    uint8_t x = data[r];
    if (x == kCapitalEscape) {
      if (++r == length) break;  // a trailing escape has nothing to escape
      data[w++] = data[r];
    } else if (x == kCapitalFirst || x == kCapitalWord) {
      state = x;
      count = 0;
    } else if (delimiters.is[x]) {
      data[w++] = x;
      state = 0;
    } else {
      ++count;
      // Under kCapitalFirst only the first word byte after the marker is changed; under
      // kCapitalWord every byte up to the next delimiter is.
      bool capital = state == kCapitalWord || (state == kCapitalFirst && count == 1);
      data[w++] = capital ? CapitalForm(x, kind) : x;
    }
  }
  return w;
}

uint32_t RestoreLineStarts(uint8_t* data, uint32_t length) {
  uint32_t w = 0;
  for (uint32_t r = 0; r < length; ++r) {
    uint8_t x = data[r];
    data[w++] = x;
    // Only the one space right after a CR or LF is dropped: LF, space, space, 'x' becomes LF,
    // space, 'x'.
    if ((x == kCR || x == kLF) && r + 1 < length && data[r + 1] == kLineStartSpace) ++r;
  }
  return w;
}

uint32_t UndoTextFilter(uint8_t mode, uint8_t* data, uint32_t length, uint32_t capacity) {
  // Kinds run from 1 to 8.
  unsigned kind = (mode & kTextKindMask) + 1u;
  // Later steps then never read past the buffer.
  if (length > capacity) length = capacity;
  if (kind == kKindFragments) {
    // The room left is capacity - length, so a block that fills the whole capacity expands to
    // nothing. memmove is needed because an expansion longer than the block overlaps its own
    // source area.
    uint32_t expanded = ExpandFragments(data, length, data + length, capacity - length);
    std::memmove(data, data + length, expanded);
    length = expanded;
  }
  length = RestoreCapitals(data, length, kind);
  if (mode & kTextLineStartBit) length = RestoreLineStarts(data, length);
  return length;
}
