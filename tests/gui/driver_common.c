/* The GUI test driver's shared helpers: the program's windows and dialogs,
 * memory in its process, keys, and the markers that wait for its main
 * thread. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/gui/driver.h"
#include "ui/resource_ids.h"

int Fail(const char* what) {
  fprintf(stderr, "gui-driver: %s\n", what);
  return 1;
}

HWND MainWindow(void) { return FindWindowA(MAIN_WINDOW_CLASS, NULL); }

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

/* ---- Dialogs: visible top-level #32770 windows of the program (of any
 * process while the program has no main window: start-up errors) -------- */

struct DialogSearch {
  const char* title;
  DWORD pid;
  HWND found;
};

static BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
  struct DialogSearch* search = (struct DialogSearch*)data;
  char name[64];
  char title[TEXT_SIZE];
  if (!IsWindowVisible(window)) return TRUE;
  if (search->pid != 0 && ProcessOf(window) != search->pid) return TRUE;
  GetClassNameA(window, name, sizeof name);
  if (strcmp(name, DIALOG_CLASS) != 0) return TRUE;
  GetWindowTextA(window, title, sizeof title);
  if (strcmp(title, search->title) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

HWND FindDialog(const char* title) {
  struct DialogSearch search;
  HWND main = MainWindow();
  search.title = title;
  search.pid = main ? ProcessOf(main) : 0;
  search.found = NULL;
  EnumWindows(MatchDialog, (LPARAM)&search);
  return search.found;
}

HWND WaitDialog(const char* title, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND dialog = FindDialog(title);
    if (dialog) return dialog;
    if ((int)(GetTickCount() - start) > timeoutMs) return NULL;
    Sleep(POLL_MS);
  }
}

/* ---- Memory in the program's process, for messages that carry pointers -- */

int OpenRemote(struct Remote* remote, HWND window) {
  remote->process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                                    PROCESS_QUERY_INFORMATION,
                                FALSE, ProcessOf(window));
  if (!remote->process) return 0;
  remote->base = (char*)VirtualAllocEx(remote->process, NULL, REMOTE_SIZE, MEM_COMMIT,
                                       PAGE_READWRITE);
  return remote->base != NULL;
}

void CloseRemote(struct Remote* remote) {
  VirtualFreeEx(remote->process, remote->base, 0, MEM_RELEASE);
  CloseHandle(remote->process);
}

void Put(struct Remote* remote, size_t offset, const void* data, size_t size) {
  SIZE_T done;
  WriteProcessMemory(remote->process, remote->base + offset, data, size, &done);
}

void Get(struct Remote* remote, size_t offset, void* data, size_t size) {
  SIZE_T done;
  ReadProcessMemory(remote->process, remote->base + offset, data, size, &done);
}

/* ---- The main window's children ----------------------------------------- */

static HWND Child(HWND parent, const char* className) {
  return FindWindowExA(parent, NULL, className, NULL);
}

HWND ResultList(void) { return Child(MainWindow(), WC_LISTVIEWA); }
HWND Toolbar(void) { return Child(MainWindow(), TOOLBARCLASSNAMEA); }

void PressKey(HWND window, int key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

HWND DialogControl(const char* title, int id) {
  HWND dialog = FindDialog(title);
  return dialog ? GetDlgItem(dialog, id) : NULL;
}

/* Markers: a message posted to the result list (LVM_SETHOVERTIME with a
 * value the program never uses) whose effect the driver can read back.
 * Posted messages of one thread are handled in order, so once the marker
 * shows, everything posted before it has been handled too. A dialog's modal
 * loop that has been told to end takes the next posted message and drops
 * it, so an unseen marker is posted again, each time with a new value, and
 * only the last one counts: when it shows, no earlier one is still queued.
 * The hover time is put back afterwards. */
#define HOVER_TIME_MS 1200
#define HOVER_MARKER_FIRST 1201
#define MARKER_REPOST_MS 100

int AwaitMarker(HWND list, int timeoutMs) {
  DWORD start = GetTickCount();
  DWORD posted = 0;
  int marker = HOVER_MARKER_FIRST - 1;
  for (;;) {
    if (marker < HOVER_MARKER_FIRST || (int)(GetTickCount() - posted) > MARKER_REPOST_MS) {
      PostMessageA(list, LVM_SETHOVERTIME, 0, ++marker);
      posted = GetTickCount();
    }
    if (SendMessageA(list, LVM_GETHOVERTIME, 0, 0) == marker) break;
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("marker not handled");
    Sleep(1);
  }
  SendMessageA(list, LVM_SETHOVERTIME, 0, HOVER_TIME_MS);
  return 0;
}

/* Waits until the program's main thread has handled everything posted to
 * it before: a key's command has run, or its modal window is up. */
int Sync(int timeoutMs) {
  HWND list = ResultList();
  if (!list) return Fail("no result list");
  return AwaitMarker(list, timeoutMs);
}

