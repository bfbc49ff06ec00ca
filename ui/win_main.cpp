// The program's entry point: loads the database from the executable's own
// payload, builds the main window and runs the message loop until the user
// confirms the exit question.
#include <windows.h>
#include <commctrl.h>

#include "archive/extraction.h"
#include "directory/member_image.h"
#include "platform/platform.h"
#include "search/result_view.h"
#include "startup/load_database.h"
#include "ui/list_result_view.h"
#include "ui/main_window.h"
#include "ui/result_list.h"
#include "ui/toolbar.h"
#include "ui/ui_state.h"

namespace {

// Messages for every window of the thread; the accelerators (F1, F3, F5,
// F10) are tried first. Returns the WM_QUIT code.
int RunMessageLoop(HACCEL accelerators) {
  MSG message = {};
  // GetMessageA gives -1 only for invalid arguments; treat it like the end
  // rather than spinning on it.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorA(mainWindow, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  instanceHandle = instance;
  InitCommonControls();
  // The database is the payload at the end of the program's own file.
  // LoadDatabase ends the process itself, with its own message box, when it
  // fails; nothing of the windows exists yet.
  // A path that cannot be had names no file, and the load reports the open
  // failure.
  char executablePath[platform::kMaxPath] = "";
  platform::GetExecutablePath(executablePath, sizeof executablePath);
  // A windowed program has no one to read the archive reader's progress
  // text, and writing it to an inherited console or pipe costs a round trip
  // per character under Wine.
  SetExtractionConsole(nullptr);
#ifndef ZORVIK_NO_DATABASE
  LoadDatabase(executablePath);
#else
  // The start-up benchmark's baseline (zorvik-tallix-nodb): the same program
  // with an empty directory and no database work at all.
  (void)executablePath;
#endif

  RegisterMainWindowClass();
  CreateMainWindow();
  CreateToolbar();
  CreateResultList();
  SetResultView(&listResultView);
  SendMessageA(mainWindow, WM_SETICON, ICON_BIG,
               static_cast<LPARAM>(GetClassLongPtrA(mainWindow, GCLP_HICON)));
  HACCEL accelerators = LoadAcceleratorsA(instanceHandle, "MAINACCEL");
  ShowWindow(mainWindow, SW_SHOWMAXIMIZED);

  const int exitCode = RunMessageLoop(accelerators);

  ShowWindow(mainWindow, SW_HIDE);
  ImageList_Destroy(toolbarImages);
  ReleaseMemberImages();
  return exitCode;
}
