// The wildcard match shared by the search and the archive reader's member
// selection. Includes nothing else of the project, so either can use it
// alone.
#pragma once

// True when `text` matches `pattern` as a whole. "*" matches any run of
// bytes (the empty one too), "?" exactly one byte; every other byte matches
// only itself: no case folding, no collation, no escape character. Both are
// 0-terminated.
bool MatchWildcard(const char* text, const char* pattern);
