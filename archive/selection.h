// Which members an extraction takes: a list of wildcard patterns, matched
// byte by byte against the whole stored name ("*" and "?" also match
// backslashes).
#pragma once

#include <cstddef>

#include "archive/archive_entry.h"

// Adds a pattern at the front of the selection list. "@name" reads the list
// file `name` instead: every non-empty line (ended by LF, CR or the end of
// the file) is added the same way, so a line may name a further list file.
// Each list file is read once, however often (and under whatever name) it
// is named, so the patterns never outnumber the lines of the files. A list
// file that cannot be opened or read (a folder), one that names itself or
// a list that names it (a cycle), or a line longer than
// kSelectionLineCapacity characters, ends in "I/O error" (the archive is
// closed and deleted first).
void AddSelectionPattern(const char* pattern);

// The number of patterns in the list.
size_t SelectionPatternCount();

// True when the entry's name matches a pattern of the list; false for an
// empty list.
bool IsEntrySelected(const ArchiveEntry& entry);

// Frees the list and forgets the list files read (CloseArchive and
// OpenArchive use it).
void ClearSelection();

constexpr size_t kSelectionLineCapacity = 511;
