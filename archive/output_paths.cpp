// Output paths of the extraction: the parent directories of a member and
// the checks of stored names and of the folders on the way.
#include <cstring>
#include <initializer_list>

#include "archive/extraction.h"
#include "platform/platform.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char* LastSeparator(char* path) {
  char* last = nullptr;
  for (char* p = path; *p != '\0'; ++p) {
    if (IsSeparator(*p)) last = p;
  }
  return last;
}

// A drive ("C:"), the empty prefix before the first '/' of an absolute
// POSIX path, or an existing directory.
bool IsExistingDirectory(const char* prefix) {
  size_t length = std::strlen(prefix);
  if (length == 0) return true;
  if (length == 2 && prefix[1] == ':') return true;
  return platform::IsDirectory(prefix);
}

// Creates the directory path[0 .. cut) and every missing one above it.
int CreateUpToCut(char* path, char* cut) {
  const char saved = *cut;
  *cut = '\0';
  int result = 0;
  if (!IsExistingDirectory(path)) {
    char* inner = LastSeparator(path);
    if (inner != nullptr) result = CreateUpToCut(path, inner);
    if (result == 0 && !platform::MakeDirectory(path)) result = 1;
  }
  *cut = saved;
  return result;
}

}  // namespace

int MakeParentDirectories(char* path) {
  if (path[0] == '\0') return 0;
  char* cut = LastSeparator(path);
  if (cut == nullptr) return 0;
  return CreateUpToCut(path, cut);
}

bool IsSafeStoredName(const char* name) {
  if (name[0] == '\0' || IsSeparator(name[0])) return false;
  if (name[1] == ':') return false;  // a drive
  const char* component = name;
  for (const char* p = name;; ++p) {
    if (*p == '\0' || IsSeparator(*p)) {
      if (p - component == 2 && component[0] == '.' && component[1] == '.') return false;
      if (*p == '\0') return true;
      component = p + 1;
    }
  }
}

namespace {

// A component [begin, end) of a stored name as Windows reads it for device
// names: trailing dots and blanks do not count, and neither does anything
// from the first dot (an extension) or colon (a stream) on, nor the blanks
// before it.
bool IsDeviceComponent(const char* begin, const char* end) {
  while (end > begin && (end[-1] == '.' || end[-1] == ' ')) --end;
  const char* stop = begin;
  while (stop < end && *stop != '.' && *stop != ':') ++stop;
  while (stop > begin && stop[-1] == ' ') --stop;
  char base[5] = {};
  const size_t length = static_cast<size_t>(stop - begin);
  if (length != 3 && length != 4) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = begin[i];
    base[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (length == 3) {
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
      if (std::memcmp(base, device, 3) == 0) return true;
    }
    return false;
  }
  return (std::memcmp(base, "COM", 3) == 0 || std::memcmp(base, "LPT", 3) == 0) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

bool NamesDevice(const char* name) {
  const char* component = name;
  for (const char* p = name;; ++p) {
    if (*p == '\0' || IsSeparator(*p)) {
      if (IsDeviceComponent(component, p)) return true;
      if (*p == '\0') return false;
      component = p + 1;
    }
  }
}

bool PassesThroughLink(char* path, size_t start) {
  for (char* p = path + start; *p != '\0'; ++p) {
    if (!IsSeparator(*p)) continue;
    const char saved = *p;
    *p = '\0';
    const bool link = platform::IsLink(path);
    *p = saved;
    if (link) return true;
  }
  return false;
}
