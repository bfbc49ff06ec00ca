// POSIX implementation of the platform services.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/hooks.h"

namespace platform {

void ShowSystemMessage(const char* text, const char* caption, unsigned) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}

void ToNativePath(char* path) {
  for (char* p = path; *p != '\0'; ++p) {
    if (*p == '\\') *p = '/';
  }
}

static std::string NativeCopy(const char* path) {
  std::string copy(path);
  ToNativePath(copy.data());
  return copy;
}

FILE* OpenFile(const char* path, const char* mode) {
  return std::fopen(NativeCopy(path).c_str(), mode);
}

FILE* OpenFileExclusive(const char* path, const char* mode) {
  return OpenFile(path, mode);
}

long FileLength(FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return -1;
  return static_cast<long>(info.st_size);
}

bool RemoveFile(const char* path) {
  return unlink(NativeCopy(path).c_str()) == 0;
}

}  // namespace platform
