// The constant tables of the text filter: the delimiters and the letter
// groups of text kind 1.
#include "decoder/text_filter.h"

// RestoreCapitals ends a capitalised word at any byte of this set. The count must stay
// kDelimiterCount.
const uint8_t DelimiterSet[kDelimiterCount] = {
    0x09, 0x0D, 0x0A, 0x27, 0x2C, 0x2E, 0x22, 0x3B, 0x3A, 0x21, 0x3F, 0x28, 0x29,
    0x20, 0x2B, 0x3D, 0x2A, 0x2F, 0x3C, 0x3E, 0x7B, 0x7D, 0x5B, 0x5D, 0x25, 0x2D,
};

namespace {

// Groups in code order, per class.
constexpr uint8_t kTwoLetterFirst = 0x80;    // .. 0xB2
// 18 codes.
constexpr uint8_t kFourLetterFirst = 0xCE;   // .. 0xDF
// 29 codes.
constexpr uint8_t kThreeLetterFirst = 0xE0;  // .. 0xFC

// Entry g is code 0x80 + g: "ai" is 0x80, "al" is 0x81, and the last entry is 0xB2.
constexpr const char* kTwoLetterGroups[] = {
    "ai", "al", "an", "ar", "as", "at", "av", "ea", "ec", "ed", "ee", "en", "er",
    "et", "ic", "id", "il", "im", "in", "ir", "is", "it", "ld", "ll", "ly", "ol",
    "om", "on", "oo", "or", "ot", "ou", "ow", "sa", "sh", "ss", "st", "th", "to",
    "tr", "ul", "ur", "ch", "gh", "qu", "db", "dw", "dd", "if", "un", "//",
};
// Entry g is code 0xE0 + g, so "ead" is 0xE0.
constexpr const char* kThreeLetterGroups[] = {
    "ead", "een", "ell", "end", "ess", "est", "had", "her", "his", "ich",
    "igh", "ing", "ith", "int", "ome", "our", "ous", "out", "the", "ght",
    "ard", "for", "rom", "ugh", "ver", "was", "mov", "jmp", "pop",
};
// Entry g is code 0xCE + g, so "able" is 0xCE.
constexpr const char* kFourLetterGroups[] = {
    "able", "been", "ight", "self", "have", "nder", "ound", "read", "from",
    "call", "case", "ward", "what", "with", "this", "ttle", "that", "ther",
};

// These checks keep each list exactly as long as its code range, so no group lands on a code of
// another class.
static_assert(sizeof(kTwoLetterGroups) / sizeof(char*) == 0xB2 - 0x80 + 1, "codes 0x80..0xB2");
static_assert(sizeof(kThreeLetterGroups) / sizeof(char*) == 0xFC - 0xE0 + 1, "codes 0xE0..0xFC");
static_assert(sizeof(kFourLetterGroups) / sizeof(char*) == 0xDF - 0xCE + 1, "codes 0xCE..0xDF");

// Entries outside the three ranges stay value-initialised with length 0, which makes those bytes
// stand for themselves.
constexpr std::array<Fragment, 256> BuildFragmentTable() {
  std::array<Fragment, 256> table{};
  // Copies exactly `size` letters with no terminating zero, so `letters` is not a string and only
  // `length` says how many letters are valid.
  auto fill = [&table](uint8_t first, const char* const* groups, unsigned count, uint8_t size) {
    for (unsigned g = 0; g < count; ++g) {
      Fragment& f = table[first + g];
      f.length = size;
      for (unsigned k = 0; k < size; ++k) f.letters[k] = groups[g][k];
    }
  };
  fill(kTwoLetterFirst, kTwoLetterGroups, sizeof(kTwoLetterGroups) / sizeof(char*), 2);
  fill(kThreeLetterFirst, kThreeLetterGroups, sizeof(kThreeLetterGroups) / sizeof(char*), 3);
  fill(kFourLetterFirst, kFourLetterGroups, sizeof(kFourLetterGroups) / sizeof(char*), 4);
  return table;
}

}  // namespace

// Initialised from a constant expression, so the table is ready before any code reads it.
const std::array<Fragment, 256> FragmentTable = BuildFragmentTable();
