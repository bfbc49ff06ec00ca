#include "base/wildcard.h"

// The classic iterative match. A run of "*" can absorb any number of text
// bytes, and only the most recent run ever needs to absorb more: if the
// pattern after it fails from every later position, giving earlier runs more
// text only leaves less for it. So a mismatch goes back to the last run and
// lets it take one more byte, and no earlier choice is revisited. That
// gives exactly the answer of the recursive definition (try every split of
// the text at each "*") in at most (text length + 1) x (pattern length)
// steps instead of time exponential in the number of "*".
bool MatchWildcard(const char* text, const char* pattern) {
  const char* afterStar = nullptr;  // the pattern just after the last run of "*"
  const char* starText = nullptr;   // where the text went on from that run
  for (;;) {
    char p = *pattern;
    if (p == '*') {
      while (*pattern == '*') ++pattern;
      if (*pattern == '\0') return true;  // a trailing "*" takes the rest
      afterStar = pattern;
      starText = text;
      continue;
    }
    // At the text's end only the pattern's end matches; backing up to a "*"
    // would leave still less text, so no retry can help.
    if (*text == '\0') return p == '\0';
    if (p != '\0' && (p == '?' || p == *text)) {
      ++text;
      ++pattern;
      continue;
    }
    if (afterStar == nullptr) return false;
    pattern = afterStar;
    text = ++starText;
  }
}
