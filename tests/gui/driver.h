/* What the GUI test driver's files share: finding the program's windows,
 * reaching its memory, keys, the markers, and the commands kept in files
 * of their own. */
#ifndef ZORVIK_TESTS_GUI_DRIVER_H
#define ZORVIK_TESTS_GUI_DRIVER_H

#include <windows.h>

#define DIALOG_CLASS "#32770"
#define POLL_MS 10
#define REMOTE_SIZE 65536
#define TEXT_SIZE 1024

/* Prints "gui-driver: WHAT" to standard error; returns 1. */
int Fail(const char* what);

HWND MainWindow(void);
DWORD ProcessOf(HWND window);
/* A shown dialog of the program with that caption ("" for the progress
 * box), or NULL; WaitDialog polls for it until the time is up. */
HWND FindDialog(const char* title);
HWND WaitDialog(const char* title, int timeoutMs);
HWND DialogControl(const char* title, int id);
HWND ResultList(void);
HWND Toolbar(void);

/* A block of memory in the program's process, for messages that carry
 * pointers. */
struct Remote {
  HANDLE process;
  char* base;
};
int OpenRemote(struct Remote* remote, HWND window);
void CloseRemote(struct Remote* remote);
void Put(struct Remote* remote, size_t offset, const void* data, size_t size);
void Get(struct Remote* remote, size_t offset, void* data, size_t size);

/* A key pressed (posted) in a window. */
void PressKey(HWND window, int key);
/* Until the main thread has handled everything posted to the list before
 * (a marker); Sync does it for the result list. 0 on success. */
int AwaitMarker(HWND list, int timeoutMs);
int Sync(int timeoutMs);

/* Commands (see gui_driver.c). */
int Resources(const char* exe);
int Template(const char* exe, const char* name);
int HoldSearch(int timeoutMs);
int EscapeProgress(DWORD worker, int timeoutMs);
int TimeSearch(const char* kind, int edit, const char* text, int rows, int timeoutMs);
int StartupTime(const char* exe, const char* name, int timeoutMs);

#endif
