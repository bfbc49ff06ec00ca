// The selection list and its list files.
#include "archive/selection.h"

#include <cstdlib>
#include <cstring>

#include "archive/fatal_error.h"
#include "platform/platform.h"
#include "search/wildcard.h"

namespace {

struct SelectionPattern {
  SelectionPattern* next;
  char* text;
};

SelectionPattern* firstPattern = nullptr;

// The prefix that makes a pattern the name of a list file.
constexpr char kListFilePrefix = '@';

// List files may name further list files; this bounds the nesting, so that
// a list that names itself ends in "I/O error" instead of exhausting the
// stack.
constexpr int kListNestingLimit = 16;
int listNesting = 0;

void AddPatternsFromListFile(const char* listName) {
  if (listNesting >= kListNestingLimit) ReportFatalErrorAndDeleteArchive(kErrorIo);
  FILE* list = platform::OpenFileExclusive(listName, "r");
  if (list == nullptr) ReportFatalErrorAndDeleteArchive(kErrorIo);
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
    if (length == kSelectionLineCapacity) {
      std::fclose(list);
      ReportFatalErrorAndDeleteArchive(kErrorIo);
    }
    line[length++] = static_cast<char>(c);
  }
  --listNesting;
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

void ClearSelection() {
  while (firstPattern != nullptr) {
    SelectionPattern* next = firstPattern->next;
    std::free(firstPattern->text);
    std::free(firstPattern);
    firstPattern = next;
  }
  listNesting = 0;
}
