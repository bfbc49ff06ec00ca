// What the user asked for: the directory searched and the four fields of
// the search dialog, turned into wildcard patterns by PrepareQuery. Written
// on the main thread before a search starts; only read while it runs.
#pragma once

#include <cstddef>

enum class DirectoryKind { Residential, Organisations };

// The directory of the last accepted search; Organisations before the
// first search.
extern DirectoryKind directoryKind;

// Each field holds a 0-terminated text of at most kFieldSize - 1 bytes.
constexpr size_t kFieldSize = 256;

struct SearchQuery {
  char phoneMask[kFieldSize];    // "Телефон:"
  char nameMask[kFieldSize];     // "Фамилия:" or "Организация:"
  char detailMask[kFieldSize];   // "Инициалы:" or "Отдел:"
  char addressMask[kFieldSize];  // "Адрес:"
};

extern SearchQuery searchQuery;

// The pattern of an empty field after preparation; such a field is not
// tested at all.
constexpr char MatchAll[] = "**";

// Rewrites the four fields of searchQuery in place into wildcard patterns:
// trim blanks and tabs; phone: keep only digits, "?" and "*"; residential
// initials: drop blanks, tabs and dots, then keep the first and last
// character around a "*"; finally wrap in "*...*". The fields may hold up to
// kFieldSize - 1 bytes; a wrapped field that would not fit is cut at the
// field's end (the dialog itself stores at most 253 characters).
void PrepareQuery(DirectoryKind kind);

// One field's preparation, for the dialog's fields and for tests; `field`
// holds kFieldSize bytes.
enum class FieldRole { Phone, Name, Initials, Department, Address };
void PrepareField(char* field, FieldRole role);
