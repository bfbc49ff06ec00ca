// Win32 implementation of the platform services.
#include <windows.h>
#include <share.h>
#include <io.h>

#include "platform/hooks.h"

namespace platform {

void ShowSystemMessage(const char* text, const char* caption, unsigned style) {
  UINT flags = MB_OK;
  if (style & kMessageIconError) flags |= MB_ICONERROR;
  if (style & kMessageTopMost) flags |= MB_TOPMOST;
  MessageBoxA(nullptr, text, caption, flags);
}

void ToNativePath(char*) {}

FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

FILE* OpenFileExclusive(const char* path, const char* mode) {
  return _fsopen(path, mode, _SH_DENYRW);
}

long FileLength(FILE* file) { return _filelength(_fileno(file)); }

bool RemoveFile(const char* path) { return DeleteFileA(path) != 0; }

}  // namespace platform
