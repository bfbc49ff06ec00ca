// The selection list and its list files.
#include "archive/selection.h"

#include <cstdlib>
#include <cstring>

#include "base/fatal_error.h"
#include "base/wildcard.h"
#include "platform/platform.h"

namespace {

struct SelectionPattern {
  SelectionPattern* next;
  char* text;
};

SelectionPattern* firstPattern = nullptr;

// The prefix that makes a pattern the name of a list file.
constexpr char kListFilePrefix = '@';

// List files may name further list files; this bounds the nesting.
constexpr int kListNestingLimit = 16;
int listNesting = 0;

// Every list file opened since the list was last emptied, by file identity
// (so any spelling of its name is the same file). A file is read once
// however often it is named: nested lists that name each other many times
// would otherwise multiply into more patterns than memory holds. Naming a
// list while it is still being read (a cycle) is "I/O error".
struct ListFileSeen {
  ListFileSeen* next;
  platform::FileIdentity identity;
  bool finished;
};
ListFileSeen* listFilesSeen = nullptr;

ListFileSeen* FindListFile(const platform::FileIdentity& identity) {
  for (ListFileSeen* seen = listFilesSeen; seen != nullptr; seen = seen->next) {
    if (platform::IsSameFile(seen->identity, identity)) return seen;
  }
  return nullptr;
}

[[noreturn]] void ListFileFailed(FILE* list, uint8_t code) {
  std::fclose(list);
  if (code == kErrorMemory) ReportFatalError(code);
  ReportFatalErrorAndDeleteArchive(code);
}

void AddPatternsFromListFile(const char* listName) {
  if (listNesting >= kListNestingLimit) ReportFatalErrorAndDeleteArchive(kErrorIo);
  FILE* list = platform::OpenFileExclusive(listName, "r");
  if (list == nullptr) ReportFatalErrorAndDeleteArchive(kErrorIo);
  platform::FileIdentity identity;
  if (!platform::GetFileIdentity(list, &identity)) ListFileFailed(list, kErrorIo);
  if (ListFileSeen* seen = FindListFile(identity)) {
    if (!seen->finished) ListFileFailed(list, kErrorIo);
    std::fclose(list);
    return;
  }
  ListFileSeen* seen = static_cast<ListFileSeen*>(platform::Allocate(sizeof(ListFileSeen)));
  if (seen == nullptr) ListFileFailed(list, kErrorMemory);
  *seen = ListFileSeen{listFilesSeen, identity, false};
  listFilesSeen = seen;
  ++listNesting;
  char line[kSelectionLineCapacity + 1];
  size_t length = 0;
  for (;;) {
    int c = std::getc(list);
    if (c == EOF || c == '\n' || c == '\r') {
      if (length > 0) {
        line[length] = '\0';
        AddSelectionPattern(line);
      }
      length = 0;
      if (c == EOF) break;
      continue;
    }
    if (length == kSelectionLineCapacity) ListFileFailed(list, kErrorIo);
    line[length++] = static_cast<char>(c);
  }
  // A read that failed (a folder given as a list, on POSIX) is no list.
  if (std::ferror(list)) ListFileFailed(list, kErrorIo);
  --listNesting;
  seen->finished = true;
  std::fclose(list);
}

}  // namespace

void AddSelectionPattern(const char* pattern) {
  if (pattern[0] == kListFilePrefix) {
    AddPatternsFromListFile(pattern + 1);
    return;
  }
  size_t length = std::strlen(pattern);
  SelectionPattern* node = static_cast<SelectionPattern*>(platform::Allocate(sizeof(SelectionPattern)));
  if (node == nullptr) ReportFatalError(kErrorMemory);
  node->text = static_cast<char*>(platform::Allocate(length + 2));
  if (node->text == nullptr) {
    std::free(node);
    ReportFatalError(kErrorMemory);
  }
  std::memcpy(node->text, pattern, length + 1);
  node->next = firstPattern;
  firstPattern = node;
}

bool IsEntrySelected(const ArchiveEntry& entry) {
  for (const SelectionPattern* node = firstPattern; node != nullptr; node = node->next) {
    if (MatchWildcard(entry.name, node->text)) return true;
  }
  return false;
}

size_t SelectionPatternCount() {
  size_t count = 0;
  for (const SelectionPattern* node = firstPattern; node != nullptr; node = node->next) ++count;
  return count;
}

void ClearSelection() {
  while (firstPattern != nullptr) {
    SelectionPattern* next = firstPattern->next;
    std::free(firstPattern->text);
    std::free(firstPattern);
    firstPattern = next;
  }
  while (listFilesSeen != nullptr) {
    ListFileSeen* next = listFilesSeen->next;
    std::free(listFilesSeen);
    listFilesSeen = next;
  }
  listNesting = 0;
}
