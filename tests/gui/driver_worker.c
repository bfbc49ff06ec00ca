/* The GUI test driver's hold on the search worker: Escape is pressed while
 * the progress box is surely up. */
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/gui/driver.h"
#include "ui/resource_ids.h"

#define MAX_THREADS 256

/* The ids of the program's threads now; their number. */
static int ThreadsOf(DWORD pid, DWORD* ids) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry;
  int count = 0;
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  entry.dwSize = sizeof entry;
  if (Thread32First(snapshot, &entry)) {
    do {
      if (entry.th32OwnerProcessID == pid && count < MAX_THREADS) ids[count++] = entry.th32ThreadID;
      entry.dwSize = sizeof entry;
    } while (Thread32Next(snapshot, &entry));
  }
  CloseHandle(snapshot);
  return count;
}

static int Contains(const DWORD* ids, int count, DWORD id) {
  int i;
  for (i = 0; i < count; ++i) {
    if (ids[i] == id) return 1;
  }
  return 0;
}

/* A search finishes in a blink, too soon to press a key while its box is
 * up. The worker is the one thread the program starts for a search: it is
 * suspended as soon as it shows, so the box waits for it. */
int HoldSearch(int timeoutMs) {
  HWND main = MainWindow();
  HWND button = DialogControl("Поиск", IDC_SEARCH);
  DWORD before[MAX_THREADS];
  DWORD now[MAX_THREADS];
  DWORD start = GetTickCount();
  DWORD pid;
  int known;
  if (!main || !button) return Fail("no search dialog");
  pid = ProcessOf(main);
  known = ThreadsOf(pid, before);
  PostMessageA(button, BM_CLICK, 0, 0);
  for (;;) {
    int count = ThreadsOf(pid, now);
    int i;
    for (i = 0; i < count; ++i) {
      HANDLE thread;
      if (Contains(before, known, now[i])) continue;
      thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, now[i]);
      if (!thread) continue;
      SuspendThread(thread);
      CloseHandle(thread);
      if (!WaitDialog("", timeoutMs)) return Fail("no progress box");
      printf("%lu\n", (unsigned long)now[i]);
      return 0;
    }
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("no search worker");
  }
}

/* Escape while the progress box is up must do nothing. The key is posted to
 * the box, then a marker: once it shows, the Escape has been handled, and
 * the box must still be up, since its worker is held. Then the worker goes
 * on and the box must close by itself. */
int EscapeProgress(DWORD worker, int timeoutMs) {
  HWND list = ResultList();
  HWND box = WaitDialog("", timeoutMs);
  HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, worker);
  DWORD start = GetTickCount();
  int upAfterEscape;
  if (!box || !list) return Fail("no progress box");
  if (!thread) return Fail("no such worker");
  PressKey(box, VK_ESCAPE);
  if (AwaitMarker(list, timeoutMs) != 0) return 1;
  upAfterEscape = IsWindow(box) && IsWindowVisible(box);
  ResumeThread(thread);
  CloseHandle(thread);
  while (IsWindow(box) && IsWindowVisible(box)) {
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("progress box stays");
    Sleep(POLL_MS);
  }
  if (AwaitMarker(list, timeoutMs) != 0) return 1; /* the ended box's loop is left */
  printf("box-up-after-escape\t%d\n", upAfterEscape);
  printf("final-items\t%d\n", (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  return 0;
}

