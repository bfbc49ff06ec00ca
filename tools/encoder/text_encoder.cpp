/*
 * Builds the stored form of a text block in up to three passes, each reading a byte buffer and
 * returning a new vector. Line starts get a space after line ends, capitals become a marker byte
 * before their lower-case letter, and for kind 1 letter groups become one-byte codes.
 * PrepareTextBlock runs the passes in that order. A shared index of FragmentTable by each group's
 * first two bytes is built on first use.
 */
#include "tools/encoder/text_encoder.h"

#include <array>
#include <cstring>

#include "decoder/text_filter.h"

namespace {

constexpr uint8_t kCR = 0x0D;
constexpr uint8_t kLF = 0x0A;
constexpr unsigned kKindFragments = 1;
constexpr unsigned kLastKindWithCapitals = 3;

// The lower-case letter whose capital form is `byte` in a text kind, or -1.
// Kinds 1 and 3: a..z and the code page 1251 letters 0xE0..0xFF; kind 2:
// a..z and the code page 866 letters 0xA0..0xAF and 0xE0..0xEF.
int LowerOf(uint8_t byte, unsigned kind) {
  auto isLower = [kind](int x) {
    if (x >= 'a' && x <= 'z') return true;
    if (kind == 2) return (x >= 0xA0 && x <= 0xAF) || (x >= 0xE0 && x <= 0xEF);
    return x >= 0xE0 && x <= 0xFF;
  };
  // Kind 0 and kinds above 3 have no capitals, so no byte maps to a lower-case letter.
  if (kind == 0 || kind > kLastKindWithCapitals) return -1;
  // Candidates: the byte plus 32 (every kind) or plus 80 (kind 2).
  for (int delta : {32, 80}) {
    // Example: 'A' (0x41) plus 32 gives 0x61 'a', accepted only when CapitalForm of 'a' gives 0x41
    // back, so a byte counts as a capital only if the decoder restores it exactly; plus 80 reaches
    // kind 2's 0xE0..0xEF from 0x90..0x9F.
    int x = byte + delta;
    if (x <= 0xFF && isLower(x) && CapitalForm(uint8_t(x), kind) == byte) return x;
  }
  return -1;
}

bool IsMarkerByte(uint8_t byte) {
  return byte == kCapitalEscape || byte == kCapitalFirst || byte == kCapitalWord;
}

}  // namespace

std::vector<uint8_t> InsertLineStarts(const uint8_t* data, uint32_t length) {
  std::vector<uint8_t> out;
  out.reserve(length + length / 16 + 1);
  for (uint32_t i = 0; i < length; ++i) {
    uint8_t x = data[i];
    out.push_back(x);
    bool last = i + 1 == length;
    // No byte is added after the input's last byte: "a\nb" becomes "a\n b", while "a\n" stays two
    // bytes.
    if ((x == kLF && !last) || (x == kCR && !last && data[i + 1] == kLineStartSpace)) {
      out.push_back(kLineStartSpace);
    }
  }
  return out;
}

std::vector<uint8_t> MarkCapitals(const uint8_t* data, uint32_t length, unsigned kind) {
  std::vector<uint8_t> out;
  out.reserve(length + length / 8 + 1);
  uint32_t i = 0;
  while (i < length) {
    // Delimiters pass through unchanged; each run of bytes between them is one word.
    if (IsDelimiter(data[i])) {
      out.push_back(data[i++]);
      continue;
    }
    uint32_t end = i;
    while (end < length && !IsDelimiter(data[end])) ++end;
    // A one-letter word never gets kCapitalWord: "AB" becomes kCapitalWord 'a' 'b', while "A" and
    // "Ab" start with kCapitalFirst 'a'.
    bool allCapitals = end - i >= 2;
    for (uint32_t k = i; allCapitals && k < end; ++k) allCapitals = LowerOf(data[k], kind) >= 0;
    if (allCapitals) {
      out.push_back(kCapitalWord);
      for (uint32_t k = i; k < end; ++k) out.push_back(uint8_t(LowerOf(data[k], kind)));
    } else {
      for (uint32_t k = i; k < end; ++k) {
        uint8_t x = data[k];
        int lower = LowerOf(x, kind);
        if (lower >= 0) {
          out.push_back(kCapitalFirst);
          out.push_back(uint8_t(lower));
        } else if (IsMarkerByte(x)) {
          out.push_back(kCapitalEscape);
          out.push_back(x);
        } else {
          out.push_back(x);
        }
      }
    }
    i = end;
  }
  return out;
}

namespace {

// Codes by their first two letters, longest group first.
struct FragmentIndex {
  // Key is first byte << 8 | second byte. Each list holds codes in descending group length, since
  // the constructor's outer loop counts lengths down.
  std::array<std::vector<uint8_t>, 65536> byPair;
  FragmentIndex() {
    // Groups shorter than 2 bytes never enter the index, as its key needs two bytes.
    for (unsigned length = kMaxFragmentLength; length >= 2; --length) {
      for (unsigned code = 0; code < 256; ++code) {
        const Fragment& f = FragmentTable[code];
        if (f.length != length) continue;
        byPair[uint8_t(f.letters[0]) << 8 | uint8_t(f.letters[1])].push_back(uint8_t(code));
      }
    }
  }
};

const FragmentIndex& Fragments() {
  // Built once on the first call and never freed.
  static const FragmentIndex* index = new FragmentIndex();
  return *index;
}

}  // namespace

std::vector<uint8_t> CompressFragments(const uint8_t* data, uint32_t length) {
  const FragmentIndex& index = Fragments();
  std::vector<uint8_t> out;
  out.reserve(length + 16);
  uint32_t i = 0;
  while (i < length) {
    uint8_t x = data[i];
    if (i + 1 < length) {
      bool coded = false;
      // The first code whose whole group matches wins, and lists are longest first, so the longest
      // group at position i is taken.
      for (uint8_t code : index.byPair[x << 8 | data[i + 1]]) {
        const Fragment& f = FragmentTable[code];
        // The remaining-length test keeps memcmp inside the input near its end.
        if (length - i >= f.length && std::memcmp(data + i, f.letters, f.length) == 0) {
          out.push_back(code);
          i += f.length;
          coded = true;
          break;
        }
      }
      if (coded) continue;
    }
    // Any literal byte c with a nonzero FragmentTable[c].length, or equal to the escape, is stored
    // as kFragmentEscape then c, so the decoder reads every unescaped code byte as a group.
    if (x == kFragmentEscape || FragmentTable[x].length != 0) out.push_back(kFragmentEscape);
    out.push_back(x);
    ++i;
  }
  return out;
}

std::vector<uint8_t> PrepareTextBlock(uint8_t mode, const uint8_t* data, uint32_t length) {
  // Kind bits 0 give kind 1, the only kind that gets fragment coding.
  unsigned kind = (mode & kTextKindMask) + 1u;
  std::vector<uint8_t> text(data, data + length);
  if (mode & kTextLineStartBit) text = InsertLineStarts(text.data(), uint32_t(text.size()));
  text = MarkCapitals(text.data(), uint32_t(text.size()), kind);
  if (kind == kKindFragments) text = CompressFragments(text.data(), uint32_t(text.size()));
  return text;
}
