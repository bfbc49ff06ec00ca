#include "search/wildcard.h"

bool MatchWildcard(const char* text, const char* pattern) {
  // Plain bytes and "?" advance in a loop; only "*" recurses, once per
  // candidate split of the text.
  for (;;) {
    char p = *pattern;
    if (p == '\0') return *text == '\0';
    if (p == '*') {
      while (*pattern == '*') ++pattern;
      for (const char* rest = text;; ++rest) {
        if (MatchWildcard(rest, pattern)) return true;
        if (*rest == '\0') return false;
      }
    }
    if (*text == '\0') return false;
    if (p != '?' && p != *text) return false;
    ++text;
    ++pattern;
  }
}
