/* The GUI test driver's timings, for the benchmarks: one search, and the
 * start-up to the main window and the first result. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/gui/driver.h"
#include "ui/resource_ids.h"

/* ---- Search timing ------------------------------------------------------- */

int TimeSearch(const char* kind, int edit, const char* text, int rows, int timeoutMs) {
  HWND main = MainWindow();
  HWND list = ResultList();
  HWND dialog;
  LARGE_INTEGER frequency;
  LARGE_INTEGER clicked;
  LARGE_INTEGER done;
  DWORD start;
  if (!main || !list) return Fail("no main window");
  if ((int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == rows) return Fail("the list holds N rows already");
  PressKey(main, VK_F3);
  dialog = WaitDialog("Поиск", timeoutMs);
  if (!dialog) return Fail("no search dialog");
  if (strcmp(kind, "organisations") == 0) {
    SendMessageA(GetDlgItem(dialog, IDC_ORGANISATIONS), BM_CLICK, 0, 0);
  }
  if (edit != 0) SendMessageA(GetDlgItem(dialog, edit), WM_SETTEXT, 0, (LPARAM)text);
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&clicked);
  PostMessageA(GetDlgItem(dialog, IDC_SEARCH), BM_CLICK, 0, 0);
  start = GetTickCount();
  while (IsWindow(dialog) && IsWindowVisible(dialog)) {
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("the search dialog stays");
    Sleep(1);
  }
  while (FindDialog("") || (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) != rows) {
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("the rows did not come");
    Sleep(1);
  }
  QueryPerformanceCounter(&done);
  printf("%.4f\n", (double)(done.QuadPart - clicked.QuadPart) / (double)frequency.QuadPart);
  return Sync(timeoutMs);
}

/* ---- Start-up timing ------------------------------------------------------ */

static double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return (double)(to.QuadPart - from.QuadPart) / (double)frequency.QuadPart;
}

/* Waits until the process has a visible, maximised window of the main
 * class; false when it ends first or the time is up. */
static int WaitShown(HANDLE process, HWND* main, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    *main = FindWindowA(MAIN_WINDOW_CLASS, NULL);
    if (*main && IsWindowVisible(*main) && IsZoomed(*main)) return 1;
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return 0;
    if ((int)(GetTickCount() - start) > timeoutMs) return 0;
    Sleep(1);
  }
}

/* Starts EXE, waits for its maximised main window, then (unless NAME is
 * "-") runs one search for that surname (F3, the name typed, "Поиск") and
 * waits until the search is over with rows in the list; then answers the
 * exit question. Prints the times from the start in seconds. */
int StartupTime(const char* exe, const char* name, int timeoutMs) {
  STARTUPINFOA startup;
  PROCESS_INFORMATION process;
  LARGE_INTEGER frequency;
  LARGE_INTEGER started;
  LARGE_INTEGER shown;
  LARGE_INTEGER searched;
  HWND main = NULL;
  HWND dialog;
  HWND list;
  DWORD code = 0;
  DWORD waitStart;
  char commandLine[MAX_PATH + 2];
  const unsigned char* c;
  int search = strcmp(name, "-") != 0;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  /* The program's own console output (the archive reader's progress) must
   * not mix with the driver's. */
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = NULL;
  startup.hStdOutput = NULL;
  startup.hStdError = NULL;
  snprintf(commandLine, sizeof commandLine, "\"%s\"", exe);
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&started);
  if (!CreateProcessA(exe, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
    return Fail("cannot start the program");
  }
  if (!WaitShown(process.hProcess, &main, timeoutMs)) {
    TerminateProcess(process.hProcess, 1);
    return Fail("no main window");
  }
  QueryPerformanceCounter(&shown);
  searched = shown;

  if (search) {
    PressKey(main, VK_F3);
    dialog = WaitDialog("Поиск", timeoutMs);
    if (!dialog) return Fail("no search dialog");
    for (c = (const unsigned char*)name; *c; ++c) {
      PostMessageA(GetDlgItem(dialog, IDC_NAME_EDIT), WM_CHAR, *c, 1);
    }
    PostMessageA(GetDlgItem(dialog, IDC_SEARCH), BM_CLICK, 0, 0);
    list = FindWindowExA(main, NULL, WC_LISTVIEWA, NULL);
    waitStart = GetTickCount();
    while (FindDialog("Поиск") || FindDialog("") || SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 0) {
      if ((int)(GetTickCount() - waitStart) > timeoutMs) return Fail("no search result");
      Sleep(1);
    }
    QueryPerformanceCounter(&searched);
  }

  PostMessageA(main, WM_CLOSE, 0, 0);
  dialog = WaitDialog("Завершение работы", timeoutMs);
  if (!dialog) return Fail("no exit question");
  PostMessageA(GetDlgItem(dialog, IDYES), BM_CLICK, 0, 0);
  WaitForSingleObject(process.hProcess, (DWORD)timeoutMs);
  GetExitCodeProcess(process.hProcess, &code);
  printf("window\t%.4f\n", Seconds(started, shown, frequency));
  if (search) printf("first-result\t%.4f\n", Seconds(started, searched, frequency));
  printf("exit-code\t%lu\n", (unsigned long)code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0 ? 0 : 1;
}

