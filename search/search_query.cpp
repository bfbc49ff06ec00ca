/*
 * Turns the raw dialog fields in searchQuery into wildcard patterns in place. Each field is cut to
 * kFieldSize - 1 bytes and trimmed, then filtered according to its role, and finally wrapped in
 * "*...*". An empty field becomes MatchAll. The initials "A.B." become "AB", then "A*B", then
 * "*A*B*", and the phone "12-34" becomes "*1234*".
 */
#include "search/search_query.h"

#include <cstring>

DirectoryKind directoryKind = DirectoryKind::Organisations;
SearchQuery searchQuery;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void Trim(char* field) {
  size_t start = 0;
  while (IsBlank(field[start])) ++start;
  size_t end = std::strlen(field);
  while (end > start && IsBlank(field[end - 1])) --end;
  // memmove is used because the source and destination overlap.
  std::memmove(field, field + start, end - start);
  field[end - start] = '\0';
}

// Keeps the characters for which keep() is true, in their order.
template <typename Keep>
void Filter(char* field, Keep keep) {
  size_t out = 0;
  for (size_t in = 0; field[in] != '\0'; ++in) {
    if (keep(field[in])) field[out++] = field[in];
  }
  field[out] = '\0';
}

void KeepFirstAndLast(char* field) {
  size_t length = std::strlen(field);
  // A single initial is kept as it is, so "A" is wrapped into "*A*".
  if (length < 2) return;
  char last = field[length - 1];
  // Reading the last character first matters when the length is 2, because field[1] is overwritten
  // next: "AB" becomes "A*B".
  field[1] = '*';
  field[2] = last;
  field[3] = '\0';
}

void Wrap(char* field) {
  // "*" + text + "*" in kFieldSize bytes: the text keeps at most
  // kFieldSize - 3 bytes.
  size_t length = std::strlen(field);
  // The limit keeps the closing "*" and the terminator inside the field: at most 253 bytes of
  // text, plus two stars and a terminator, make 256.
  if (length > kFieldSize - 3) length = kFieldSize - 3;
  std::memmove(field + 1, field, length);
  field[0] = '*';
  field[length + 1] = '*';
  field[length + 2] = '\0';
}

}  // namespace

void PrepareField(char* field, FieldRole role) {
  // Terminates the field at its last byte, so the strlen calls that follow stay inside it.
  field[kFieldSize - 1] = '\0';
  Trim(field);
  if (role == FieldRole::Phone) {
    Filter(field, [](char c) { return (c >= '0' && c <= '9') || c == '?' || c == '*'; });
  } else if (role == FieldRole::Initials) {
    Filter(field, [](char c) { return !IsBlank(c) && c != '.'; });
    KeepFirstAndLast(field);
  }
  Wrap(field);
}

void PrepareQuery(DirectoryKind kind) {
  PrepareField(searchQuery.phoneMask, FieldRole::Phone);
  PrepareField(searchQuery.nameMask, FieldRole::Name);
  PrepareField(searchQuery.detailMask, kind == DirectoryKind::Residential ? FieldRole::Initials : FieldRole::Department);
  PrepareField(searchQuery.addressMask, FieldRole::Address);
}
