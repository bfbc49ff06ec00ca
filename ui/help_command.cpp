// Help (IDM_HELP): the help file loaded at start-up is written back to the
// temporary directory and opened with the shell. Every command writes it
// again; it stays there after the program ends.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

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

}  // namespace

void OpenHelp() {
  char path[MAX_PATH];
  FILE* file = HelpFilePath(path) ? std::fopen(path, "wb") : nullptr;
  if (file == nullptr) {
    MessageBoxA(nullptr, "При создании файла справки произошла ошибка!", "Ошибка", MB_ICONERROR);
    return;
  }
  std::fwrite(helpImage.bytes, static_cast<size_t>(helpImage.length), 1, file);
  std::fclose(file);
  ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWMAXIMIZED);
}
