// Help (IDM_HELP): the help file loaded at start-up is written back to the
// temporary directory and opened with the shell. Every command writes it
// again; it stays there after the program ends. The path is kept wide, so
// a temporary folder whose name the code page cannot spell works too.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "directory/member_image.h"
#include "ui/commands.h"

namespace {

constexpr wchar_t kHelpFileName[] = L"help.chm";
// The longest path the wide functions give.
constexpr DWORD kMaxWidePath = 32768;

// The temporary directory and the file name; false when they do not fit.
bool HelpFilePath(wchar_t (&path)[kMaxWidePath]) {
  const DWORD length = GetTempPathW(kMaxWidePath, path);
  if (length == 0 || length >= kMaxWidePath) return false;
  const size_t name = sizeof kHelpFileName / sizeof kHelpFileName[0];
  if (length + name > kMaxWidePath) return false;
  std::wmemcpy(path + length, kHelpFileName, name);
  return true;
}

// Writes the whole help image to `path`; false when the file cannot be
// created (the write itself is not checked).
bool WriteHelpFile(const wchar_t* path) {
  FILE* file = _wfopen(path, L"wb");
  if (file == nullptr) return false;
  std::fwrite(helpImage.bytes, static_cast<size_t>(helpImage.length), 1, file);
  std::fclose(file);
  return true;
}

// True when the file at `path` holds exactly the help image: the viewer of
// an earlier help command keeps the file open and it cannot be rewritten,
// but then it needs no rewriting.
bool HoldsHelpImage(const wchar_t* path) {
  FILE* file = _wfopen(path, L"rb");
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

// Too large for the main thread's stack frame beside the rest.
wchar_t helpPath[kMaxWidePath];

}  // namespace

void OpenHelp() {
  if (!HelpFilePath(helpPath) || (!WriteHelpFile(helpPath) && !HoldsHelpImage(helpPath))) {
    MessageBoxA(nullptr, "При создании файла справки произошла ошибка!", "Ошибка", MB_ICONERROR);
    return;
  }
  ShellExecuteW(nullptr, L"open", helpPath, nullptr, nullptr, SW_SHOWMAXIMIZED);
}
