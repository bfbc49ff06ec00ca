// Help (IDM_HELP): the help file loaded at start-up is written back to the
// temporary directory and opened with the shell. Every command writes it
// again; it stays there after the program ends.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "directory/member_image.h"
#include "ui/commands.h"

namespace {

constexpr char kHelpFileName[] = "help.chm";

// The temporary directory and the file name; false when they do not fit.
bool HelpFilePath(char (&path)[MAX_PATH]) {
  const DWORD length = GetTempPathA(MAX_PATH, path);
  if (length == 0 || length >= MAX_PATH) return false;
  const int written = std::snprintf(path + length, MAX_PATH - length, "%s", kHelpFileName);
  return written >= 0 && static_cast<DWORD>(written) < MAX_PATH - length;
}

// Writes the whole help image to `path`; false when the file cannot be
// created (the write itself is not checked).
bool WriteHelpFile(const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  std::fwrite(helpImage.bytes, static_cast<size_t>(helpImage.length), 1, file);
  std::fclose(file);
  return true;
}

// True when the file at `path` holds exactly the help image: the viewer of
// an earlier help command keeps the file open and it cannot be rewritten,
// but then it needs no rewriting.
bool HoldsHelpImage(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bool same = true;
  char chunk[4096];
  size_t offset = 0;
  const size_t length = static_cast<size_t>(helpImage.length);
  while (same) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (got == 0) break;
    same = offset + got <= length && std::memcmp(chunk, helpImage.bytes + offset, got) == 0;
    offset += got;
  }
  std::fclose(file);
  return same && offset == length;
}

}  // namespace

void OpenHelp() {
  char path[MAX_PATH];
  if (!HelpFilePath(path) || (!WriteHelpFile(path) && !HoldsHelpImage(path))) {
    MessageBoxA(nullptr, "При создании файла справки произошла ошибка!", "Ошибка", MB_ICONERROR);
    return;
  }
  ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWMAXIMIZED);
}
