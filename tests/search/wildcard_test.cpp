/*
 * Checks MatchWildcard against a table of text and pattern pairs. '*' matches any run of bytes,
 * including none; '?' matches exactly one byte; every other byte matches only itself, with no case
 * folding. A '*' or '?' inside the text is an ordinary byte. The last case, with many stars and a
 * final byte that never matches, must simply return false.
 */
#include <gtest/gtest.h>

#include "search/wildcard.h"

namespace {

struct WildcardCase {
  const char* text;
  const char* pattern;
  bool matches;
};

TEST(MatchWildcard, MatchesBytesExactly) {
  const WildcardCase cases[] = {
      {"", "", true},
      {"A", "", false},
      {"", "A", false},
      {"ABC", "ABC", true},
      {"ABC", "ABD", false},
      {"ABC", "AB", false},
      {"", "*", true},
      {"", "**", true},
      {"", "***", true},
      {"ABC", "*", true},
      {"ABC", "A*", true},
      {"ABC", "*C", true},
      {"ABC", "*B*", true},
      {"ABC", "*D*", false},
      {"ABC", "A?C", true},
      {"AC", "A?C", false},
      {"", "?", false},
      {"", "*?*", false},
      {"X", "*?*", true},
      {"ABCABD", "*AB?", true},
      {"ABCABC", "*ABD", false},
      {"A*B", "A*B", true},       // a "*" in the text is an ordinary byte
      {"A?B", "*?*", true},
      {"ИВАНОВ", "*ИВАН*", true},
      {"иванов", "*ИВАН*", false},  // no case folding
      {"\xB8Ж", "\xE5Ж", false},     // ё is not е
      {"23456", "*23456*", true},
      {"123456", "*2*4*6", true},
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAB", "*A*A*A*A*A*A*C", false},
  };
  // The failure message quotes both strings, so a failing row can be found in the table.
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.matches) << "\"" << c.text << "\" ~ \"" << c.pattern << "\"";
  }
}

}  // namespace
