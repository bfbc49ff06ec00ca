#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/wildcard.h"

namespace {

// The match as the definition states it, one recursion per step: the
// reference the fast matcher must agree with everywhere.
bool MatchByDefinition(const char* text, const char* pattern) {
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '?') return *text != '\0' && MatchByDefinition(text + 1, pattern + 1);
  if (*pattern == '*') {
    while (*pattern == '*') ++pattern;
    for (const char* rest = text;; ++rest) {
      if (MatchByDefinition(rest, pattern)) return true;
      if (*rest == '\0') return false;
    }
  }
  return *text == *pattern && MatchByDefinition(text + 1, pattern + 1);
}

// Two letters, both wildcards (ordinary bytes in a text) and a byte above
// 0x7F, so that signedness and the wildcards' own bytes are covered.
const char kAlphabet[] = {'A', 'B', '*', '?', '\xC9'};
constexpr int kAlphabetSize = sizeof kAlphabet;

// Every string over the alphabet of exactly `length` bytes.
std::vector<std::string> AllStrings(int length) {
  std::vector<std::string> all{""};
  for (int i = 0; i < length; ++i) {
    std::vector<std::string> longer;
    for (const std::string& s : all) {
      for (char c : kAlphabet) longer.push_back(s + c);
    }
    all.swap(longer);
  }
  return all;
}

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
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.matches) << "\"" << c.text << "\" ~ \"" << c.pattern << "\"";
  }
}

// Every pattern against every text, as long as the two together have at
// most eight bytes (about 4.3 million pairs).
TEST(MatchWildcard, AgreesWithTheDefinitionOnEveryShortPair) {
  constexpr int kTotalLength = 8;
  std::vector<std::vector<std::string>> byLength;
  for (int length = 0; length <= kTotalLength; ++length) byLength.push_back(AllStrings(length));
  int64_t pairs = 0;
  for (int patternLength = 0; patternLength <= kTotalLength; ++patternLength) {
    for (int textLength = 0; patternLength + textLength <= kTotalLength; ++textLength) {
      for (const std::string& pattern : byLength[patternLength]) {
        for (const std::string& text : byLength[textLength]) {
          ++pairs;
          if (MatchWildcard(text.c_str(), pattern.c_str()) != MatchByDefinition(text.c_str(), pattern.c_str())) {
            FAIL() << "\"" << text << "\" ~ \"" << pattern << "\"";
          }
        }
      }
    }
  }
  EXPECT_GT(pairs, 4000000);
}

// Longer random pairs, texts built from pieces of the pattern so that
// matches are common. The number of "*" runs is kept small, since the
// reference takes time exponential in it.
TEST(MatchWildcard, AgreesWithTheDefinitionOnLongRandomPairs) {
  std::mt19937 random(20261213);
  int matches = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string pattern;
    int stars = 0;
    int patternLength = static_cast<int>(random() % 40);
    for (int i = 0; i < patternLength; ++i) {
      char c = kAlphabet[random() % kAlphabetSize];
      if (c == '*' && ++stars > 5) c = '?';
      pattern += c;
    }
    std::string text;
    int textLength = static_cast<int>(random() % 80);
    while (static_cast<int>(text.size()) < textLength) {
      if (!pattern.empty() && random() % 2 == 0) {
        size_t from = random() % pattern.size();
        text += pattern.substr(from, random() % 6);
      } else {
        text += kAlphabet[random() % kAlphabetSize];
      }
    }
    bool expected = MatchByDefinition(text.c_str(), pattern.c_str());
    matches += expected;
    ASSERT_EQ(MatchWildcard(text.c_str(), pattern.c_str()), expected) << "\"" << text << "\" ~ \"" << pattern << "\"";
  }
  EXPECT_GT(matches, 500);  // the cases are not all misses
}

// Patterns whose recursive match takes exponential time still give their
// answer at once.
TEST(MatchWildcard, AnswersAdversarialPatterns) {
  std::string text(255, 'A');
  std::string manyStarQuestion;
  for (int i = 0; i < 126; ++i) manyStarQuestion += "?*";
  std::string manyQuestionStar;
  for (int i = 0; i < 126; ++i) manyQuestionStar += "*?";
  EXPECT_FALSE(MatchWildcard(text.c_str(), (manyStarQuestion + "B").c_str()));
  EXPECT_TRUE(MatchWildcard(text.c_str(), (manyStarQuestion + "A").c_str()));
  EXPECT_TRUE(MatchWildcard(text.c_str(), manyQuestionStar.c_str()));
  EXPECT_FALSE(MatchWildcard(std::string(125, 'A').c_str(), manyQuestionStar.c_str()));
  EXPECT_FALSE(MatchWildcard(text.c_str(), "*A*A*A*A*A*A*A*A*B"));
  std::string longName(60000, '\\');
  EXPECT_FALSE(MatchWildcard(longName.c_str(), "*\\*\\*\\*\\*.txt"));
  EXPECT_TRUE(MatchWildcard((longName + "a.txt").c_str(), "*\\*\\*\\*\\*.txt"));
}

}  // namespace
