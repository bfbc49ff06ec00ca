/* The GUI test's driver: a console program run under the same Wine prefix
 * as ZorvikTallix.exe. Each invocation does one step: it finds the
 * program's windows, sends them messages as a user's actions would, and
 * prints what they show, read from the windows themselves (window texts,
 * list-view cells through memory of the program's process). Texts are
 * printed as the code page 1251 bytes they are; scripts/test-gui.sh
 * converts them. Every wait polls with a timeout; exit code 0 on success,
 * 1 when a window did not appear or a step failed, 2 on bad usage.
 *
 *   wait-main MS                 until the main window is shown
 *   main-info                    title, state, toolbar and columns
 *   resources EXE                menu and accelerators of the executable
 *   template EXE NAME            a dialog template of the executable: the
 *                                dialog's and each control's style, place
 *                                and size in dialog units, class and text
 *   key VK                       a key pressed in the main window
 *   command ID                   a command sent to the main window (menu)
 *   close                        the caption's close button (SC_CLOSE)
 *   close-class CLASS MS         closes the shown top-level windows of a
 *                                class (any process) and waits until gone
 *   sync MS                      until the program has handled every message
 *                                posted to it before (a marker, as below)
 *   wait-dialog TITLE MS         until a dialog with that caption is shown
 *   wait-gone TITLE MS           until no such dialog is shown
 *   dialog TITLE                 the texts and states of a dialog's controls
 *   click TITLE ID               clicks a dialog's button
 *   type TITLE ID TEXT           types TEXT into a dialog's control
 *   set-text TITLE ID TEXT       sets a control's whole text (WM_SETTEXT)
 *   dialog-key TITLE VK          a key pressed in a dialog
 *   rows [MAX]                   the result list's cells, one row a line
 *   item-count                   the number of rows of the result list
 *   wait-items N MS              until the list has N rows and no progress
 *                                box is up (the search is over)
 *   select ROW                   selects a row of the result list
 *   header-point COLUMN          screen point of a column header's middle
 *   button-point INDEX           screen point of a toolbar button's middle
 *   tooltip MS                   the text of the shown tooltip
 *   hold-search MS               clicks "Поиск" in the search dialog and
 *                                suspends the search worker as soon as it
 *                                exists, so that the progress box stays up;
 *                                prints the worker's thread id
 *   escape-progress THREAD MS    Escape while the progress box is up and its
 *                                worker THREAD held; tells whether the box
 *                                was still up once the key had been handled,
 *                                then lets the worker go on and waits for
 *                                the box to close
 *   focus                        the class of the program's focus window,
 *                                the list's focused row and its selected
 *                                row (-1: none), and whether the selected
 *                                row is in view
 *   temp-path                    the temporary directory
 *   startup-time EXE NAME MS     starts EXE, times the main window and
 *                                the first search for NAME ("-": none),
 *                                then ends it
 *   time-search KIND ID TEXT N MS
 *                                one search timed from the click on
 *                                "Поиск" until the progress box has closed
 *                                with N rows in the list: KIND residential or
 *                                organisations, TEXT typed into edit ID (0:
 *                                all fields empty); prints the seconds
 *   record FILE TEXT             appends TEXT as a line to FILE (the test
 *                                makes this the prefix's web browser)
 */
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ui/resource_ids.h"

#define DIALOG_CLASS "#32770"
#define POLL_MS 10
#define REMOTE_SIZE 65536
#define TEXT_SIZE 1024

static int Fail(const char* what) {
  fprintf(stderr, "gui-driver: %s\n", what);
  return 1;
}

static HWND MainWindow(void) { return FindWindowA(MAIN_WINDOW_CLASS, NULL); }

static DWORD ProcessOf(HWND window) {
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

static HWND FindDialog(const char* title) {
  struct DialogSearch search;
  HWND main = MainWindow();
  search.title = title;
  search.pid = main ? ProcessOf(main) : 0;
  search.found = NULL;
  EnumWindows(MatchDialog, (LPARAM)&search);
  return search.found;
}

static HWND WaitDialog(const char* title, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND dialog = FindDialog(title);
    if (dialog) return dialog;
    if ((int)(GetTickCount() - start) > timeoutMs) return NULL;
    Sleep(POLL_MS);
  }
}

/* ---- Memory in the program's process, for messages that carry pointers -- */

struct Remote {
  HANDLE process;
  char* base;
};

static int OpenRemote(struct Remote* remote, HWND window) {
  remote->process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                                    PROCESS_QUERY_INFORMATION,
                                FALSE, ProcessOf(window));
  if (!remote->process) return 0;
  remote->base = (char*)VirtualAllocEx(remote->process, NULL, REMOTE_SIZE, MEM_COMMIT,
                                       PAGE_READWRITE);
  return remote->base != NULL;
}

static void CloseRemote(struct Remote* remote) {
  VirtualFreeEx(remote->process, remote->base, 0, MEM_RELEASE);
  CloseHandle(remote->process);
}

static void Put(struct Remote* remote, size_t offset, const void* data, size_t size) {
  SIZE_T done;
  WriteProcessMemory(remote->process, remote->base + offset, data, size, &done);
}

static void Get(struct Remote* remote, size_t offset, void* data, size_t size) {
  SIZE_T done;
  ReadProcessMemory(remote->process, remote->base + offset, data, size, &done);
}

/* ---- The main window's children ----------------------------------------- */

static HWND Child(HWND parent, const char* className) {
  return FindWindowExA(parent, NULL, className, NULL);
}

static HWND ResultList(void) { return Child(MainWindow(), WC_LISTVIEWA); }
static HWND Toolbar(void) { return Child(MainWindow(), TOOLBARCLASSNAMEA); }

/* ---- Commands ------------------------------------------------------------ */

static int WaitMain(int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND main = MainWindow();
    if (main && IsWindowVisible(main)) return 0;
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("no main window");
    Sleep(POLL_MS);
  }
}

static void PrintColumns(HWND list, struct Remote* remote) {
  HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
  int count = (int)SendMessageA(header, HDM_GETITEMCOUNT, 0, 0);
  int i;
  for (i = 0; i < count; ++i) {
    LVCOLUMNA column;
    char text[TEXT_SIZE];
    memset(&column, 0, sizeof column);
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = remote->base + 1024;
    column.cchTextMax = sizeof text;
    Put(remote, 0, &column, sizeof column);
    SendMessageA(list, LVM_GETCOLUMNA, i, (LPARAM)remote->base);
    Get(remote, 0, &column, sizeof column);
    Get(remote, 1024, text, sizeof text);
    text[sizeof text - 1] = 0;
    printf("column %d\t%s\t%d\t%s\n", i, text, column.cx,
           (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_LEFT ? "left" : "other");
  }
}

static int MainInfo(void) {
  HWND main = MainWindow();
  HWND toolbar = Toolbar();
  HWND list = ResultList();
  struct Remote remote;
  char title[TEXT_SIZE];
  RECT listRect;
  RECT client;
  POINT corner;
  int buttons;
  int i;
  if (!main || !toolbar || !list) return Fail("main window, toolbar or list missing");
  if (!OpenRemote(&remote, main)) return Fail("cannot reach the program's memory");
  GetWindowTextA(main, title, sizeof title);
  printf("title\t%s\n", title);
  printf("maximised\t%d\n", IsZoomed(main) ? 1 : 0);
  printf("visible\t%d\n", IsWindowVisible(main) ? 1 : 0);
  printf("menu\t%d\n", GetMenu(main) != NULL ? 1 : 0);
  buttons = (int)SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0);
  printf("toolbar-buttons\t%d\n", buttons);
  for (i = 0; i < buttons; ++i) {
    TBBUTTON button;
    SendMessageA(toolbar, TB_GETBUTTON, i, (LPARAM)remote.base);
    Get(&remote, 0, &button, sizeof button);
    printf("button %d\t%d\t%d\n", i, button.idCommand, button.iBitmap);
  }
  printf("button-height\t%d\n", HIWORD(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0)));
  GetWindowRect(list, &listRect);
  GetClientRect(main, &client);
  corner.x = 0;
  corner.y = 0;
  ClientToScreen(main, &corner);
  printf("list-top\t%ld\n", listRect.top - corner.y);
  printf("list-bottom-gap\t%ld\n", client.bottom - (listRect.bottom - corner.y));
  printf("list-width\t%ld\t%ld\n", listRect.right - listRect.left, client.right);
  printf("list-style\t%08lx\t%08lx\n", (unsigned long)GetWindowLongA(list, GWL_STYLE),
         (unsigned long)SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  PrintColumns(list, &remote);
  printf("items\t%d\n", (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  CloseRemote(&remote);
  return 0;
}

static void PrintMenu(HMENU menu, int depth) {
  int count = GetMenuItemCount(menu);
  int i;
  for (i = 0; i < count; ++i) {
    char text[TEXT_SIZE];
    HMENU sub = GetSubMenu(menu, i);
    UINT id = GetMenuItemID(menu, i);
    UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    text[0] = 0;
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      printf("menu %d\tseparator\n", depth);
    } else if (sub) {
      printf("menu %d\tpopup\t%s\n", depth, text);
      PrintMenu(sub, depth + 1);
    } else {
      printf("menu %d\titem\t%s\t%u\n", depth, text, id);
    }
  }
}

/* Reads the menu and accelerator resources straight from the executable:
 * Wine keeps a menu's data in its own process, out of another's reach. */
static int Resources(const char* exe) {
  HMODULE module = LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
  HMENU menu;
  HACCEL table;
  ACCEL entries[16];
  int count;
  int i;
  if (!module) return Fail("cannot load the executable's resources");
  menu = LoadMenuA(module, "MAINMENU");
  if (!menu) return Fail("no MAINMENU");
  PrintMenu(menu, 0);
  table = LoadAcceleratorsA(module, "MAINACCEL");
  if (!table) return Fail("no MAINACCEL");
  count = CopyAcceleratorTableA(table, entries, 16);
  for (i = 0; i < count; ++i) {
    printf("accelerator\t%d\t%d\t%d\n", entries[i].key, entries[i].cmd, entries[i].fVirt);
  }
  return 0;
}

/* ---- Dialog templates ------------------------------------------------------ */

/* Reads a 16-bit word of a template and moves past it. */
static WORD TakeWord(const BYTE** p) {
  WORD value;
  memcpy(&value, *p, sizeof value);
  *p += sizeof value;
  return value;
}

/* A name-or-ordinal field: an ordinal becomes "#n", a name its code page
 * 1251 text. */
static void TakeNameOrOrdinal(const BYTE** p, char* out, size_t size) {
  WORD first = TakeWord(p);
  if (first == 0xFFFF) {
    snprintf(out, size, "#%u", TakeWord(p));
    return;
  }
  {
    WCHAR text[TEXT_SIZE];
    size_t n = 0;
    WORD c = first;
    while (c != 0 && n + 1 < TEXT_SIZE) {
      text[n++] = c;
      c = TakeWord(p);
    }
    while (c != 0) c = TakeWord(p);
    text[n] = 0;
    out[0] = 0;
    WideCharToMultiByte(1251, 0, text, -1, out, (int)size, NULL, NULL);
  }
}

static const char* PredefinedClass(const char* ordinal) {
  static const char* const names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar",
                                      "ComboBox"};
  int atom = ordinal[0] == '#' ? atoi(ordinal + 1) : 0;
  return atom >= 0x80 && atom <= 0x85 ? names[atom - 0x80] : ordinal;
}

/* Style bits by name, so that the expected table reads like the resource
 * script. A class's own styles are the low 16 bits; 0 is named too where it
 * means something (BS_PUSHBUTTON, SS_LEFT, ES_LEFT). */
struct StyleName {
  const char* windowClass; /* NULL: window styles, for any class */
  DWORD value;
  DWORD mask;
  const char* name;
};

static const struct StyleName kStyleNames[] = {
    {NULL, WS_POPUP, WS_POPUP, "WS_POPUP"},
    {NULL, WS_CHILD, WS_CHILD, "WS_CHILD"},
    {NULL, WS_VISIBLE, WS_VISIBLE, "WS_VISIBLE"},
    {NULL, WS_CLIPSIBLINGS, WS_CLIPSIBLINGS, "WS_CLIPSIBLINGS"},
    {NULL, WS_CAPTION, WS_CAPTION, "WS_CAPTION"},
    {NULL, WS_BORDER, WS_CAPTION, "WS_BORDER"},
    {NULL, WS_SYSMENU, WS_SYSMENU, "WS_SYSMENU"},
    {NULL, WS_GROUP, WS_GROUP, "WS_GROUP"},
    {NULL, WS_TABSTOP, WS_TABSTOP, "WS_TABSTOP"},
    {"dialog", DS_MODALFRAME, DS_MODALFRAME, "DS_MODALFRAME"},
    {"dialog", DS_SETFONT, DS_SETFONT, "DS_SETFONT"},
    {"BUTTON", BS_PUSHBUTTON, 0x0F, "BS_PUSHBUTTON"},
    {"BUTTON", BS_AUTORADIOBUTTON, 0x0F, "BS_AUTORADIOBUTTON"},
    {"BUTTON", BS_GROUPBOX, 0x0F, "BS_GROUPBOX"},
    {"STATIC", SS_LEFT, 0x1F, "SS_LEFT"},
    {"STATIC", SS_CENTER, 0x1F, "SS_CENTER"},
    {"STATIC", SS_RIGHT, 0x1F, "SS_RIGHT"},
    {"STATIC", SS_BITMAP, 0x1F, "SS_BITMAP"},
    {"EDIT", ES_LEFT, 0x03, "ES_LEFT"},
    {"EDIT", ES_UPPERCASE, ES_UPPERCASE, "ES_UPPERCASE"},
    {"MSCTLS_PROGRESS32", PBS_SMOOTH, PBS_SMOOTH, "PBS_SMOOTH"},
};

/* The names of the set bits, joined by "|"; bits without a name as hex. */
static void StyleText(const char* windowClass, DWORD style, char* out, size_t size) {
  DWORD named = 0;
  size_t i;
  out[0] = 0;
  for (i = 0; i < sizeof kStyleNames / sizeof kStyleNames[0]; ++i) {
    const struct StyleName* entry = &kStyleNames[i];
    if (entry->windowClass && _stricmp(entry->windowClass, windowClass) != 0) continue;
    if ((style & entry->mask) != entry->value) continue;
    if (out[0]) strncat(out, "|", size - strlen(out) - 1);
    strncat(out, entry->name, size - strlen(out) - 1);
    named |= entry->mask & style;
  }
  if (style & ~named) {
    char rest[16];
    snprintf(rest, sizeof rest, "%s0x%lx", out[0] ? "|" : "", (unsigned long)(style & ~named));
    strncat(out, rest, size - strlen(out) - 1);
  }
}

static int Template(const char* exe, const char* name) {
  HMODULE module = LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC found;
  const BYTE* p;
  DLGTEMPLATE head;
  char text[TEXT_SIZE];
  char menu[TEXT_SIZE];
  char windowClass[TEXT_SIZE];
  char styles[TEXT_SIZE];
  int i;
  if (!module) return Fail("cannot load the executable's resources");
  found = FindResourceA(module, name, (LPCSTR)RT_DIALOG);
  if (!found) return Fail("no such dialog template");
  p = (const BYTE*)LockResource(LoadResource(module, found));
  memcpy(&head, p, sizeof head);
  p += 18; /* style, extended style, count, x, y, cx, cy */
  TakeNameOrOrdinal(&p, menu, sizeof menu);
  TakeNameOrOrdinal(&p, windowClass, sizeof windowClass);
  TakeNameOrOrdinal(&p, text, sizeof text);
  StyleText("dialog", head.style, styles, sizeof styles);
  printf("dialog\t%s\t%d,%d %dx%d\t%s", styles, head.x, head.y, head.cx, head.cy, text);
  if (head.style & DS_SETFONT) {
    WORD points = TakeWord(&p);
    TakeNameOrOrdinal(&p, text, sizeof text);
    printf("\t%u %s", points, text);
  }
  printf("\n");
  for (i = 0; i < head.cdit; ++i) {
    DLGITEMTEMPLATE item;
    WORD extra;
    p = (const BYTE*)(((ULONG_PTR)p + 3) & ~(ULONG_PTR)3);
    memcpy(&item, p, sizeof item);
    p += 18; /* style, extended style, x, y, cx, cy, id */
    TakeNameOrOrdinal(&p, windowClass, sizeof windowClass);
    TakeNameOrOrdinal(&p, text, sizeof text);
    extra = TakeWord(&p);
    p += extra;
    StyleText(PredefinedClass(windowClass), item.style, styles, sizeof styles);
    printf("control\t%u\t%s\t%s\t%d,%d %dx%d\t%s\n", item.id, PredefinedClass(windowClass),
           styles, item.x, item.y, item.cx, item.cy, text);
  }
  return 0;
}

static void PressKey(HWND window, int key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

static int Key(int key) {
  HWND main = MainWindow();
  if (!main) return Fail("no main window");
  PressKey(main, key);
  return 0;
}

static int Command(int id) {
  HWND main = MainWindow();
  if (!main) return Fail("no main window");
  PostMessageA(main, WM_COMMAND, id, 0);
  return 0;
}

/* A text on one output line: a line break becomes the two characters \n. */
static void EscapeLineBreaks(char* text, size_t size) {
  char copy[TEXT_SIZE];
  size_t in = 0;
  size_t out = 0;
  strncpy(copy, text, sizeof copy - 1);
  copy[sizeof copy - 1] = 0;
  for (; copy[in] && out + 2 < size; ++in) {
    if (copy[in] == '\r') continue;
    if (copy[in] == '\n') {
      text[out++] = '\\';
      text[out++] = 'n';
    } else {
      text[out++] = copy[in];
    }
  }
  text[out] = 0;
}

static int Close(void) {
  HWND main = MainWindow();
  if (!main) return Fail("no main window");
  PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

struct ClassSearch {
  const char* windowClass;
  HWND found;
};

static BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
  struct ClassSearch* search = (struct ClassSearch*)data;
  char name[64];
  if (!IsWindowVisible(window)) return TRUE;
  GetClassNameA(window, name, sizeof name);
  if (strcmp(name, search->windowClass) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

static int CloseClass(const char* windowClass, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    struct ClassSearch search;
    search.windowClass = windowClass;
    search.found = NULL;
    EnumWindows(MatchClass, (LPARAM)&search);
    if (!search.found) return 0;
    PostMessageA(search.found, WM_CLOSE, 0, 0);
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("window stays");
    Sleep(100);
  }
}

static int DialogInfo(const char* title) {
  HWND dialog = FindDialog(title);
  HWND child;
  RECT frame;
  if (!dialog) return Fail("no such dialog");
  GetWindowRect(dialog, &frame);
  printf("dialog\t%ld\t%ld\t%ld\t%ld\n", frame.left, frame.top, frame.right - frame.left,
         frame.bottom - frame.top);
  for (child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64];
    char text[TEXT_SIZE];
    LONG style = GetWindowLongA(child, GWL_STYLE);
    int checked = 0;
    GetClassNameA(child, name, sizeof name);
    /* WM_GETTEXT, not GetWindowTextA: for a window of another process the
     * latter gives the creation text, not what an edit holds now. */
    text[0] = 0;
    SendMessageA(child, WM_GETTEXT, sizeof text, (LPARAM)text);
    EscapeLineBreaks(text, sizeof text);
    if (_stricmp(name, "Button") == 0) {
      checked = (int)SendMessageA(child, BM_GETCHECK, 0, 0);
    }
    printf("control\t%d\t%s\t%s\t%d\t%08lx\n", GetDlgCtrlID(child), name, text, checked,
           (unsigned long)style);
  }
  return 0;
}

static HWND DialogControl(const char* title, int id) {
  HWND dialog = FindDialog(title);
  return dialog ? GetDlgItem(dialog, id) : NULL;
}

static int Click(const char* title, int id) {
  HWND control = DialogControl(title, id);
  if (!control) return Fail("no such control");
  PostMessageA(control, BM_CLICK, 0, 0);
  return 0;
}

static int Type(const char* title, int id, const char* text) {
  HWND control = DialogControl(title, id);
  const unsigned char* c;
  if (!control) return Fail("no such control");
  for (c = (const unsigned char*)text; *c; ++c) PostMessageA(control, WM_CHAR, *c, 1);
  /* A sent message is handled after the posted ones before it. */
  SendMessageA(control, WM_NULL, 0, 0);
  return 0;
}

static int SetText(const char* title, int id, const char* text) {
  HWND control = DialogControl(title, id);
  if (!control) return Fail("no such control");
  SendMessageA(control, WM_SETTEXT, 0, (LPARAM)text);
  return 0;
}

static int DialogKey(const char* title, int key) {
  HWND dialog = FindDialog(title);
  if (!dialog) return Fail("no such dialog");
  PressKey(dialog, key);
  return 0;
}

static int Rows(int maxRows) {
  HWND list = ResultList();
  HWND header;
  struct Remote remote;
  int rows;
  int columns;
  int r;
  int c;
  if (!list) return Fail("no result list");
  if (!OpenRemote(&remote, list)) return Fail("cannot reach the program's memory");
  header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
  columns = (int)SendMessageA(header, HDM_GETITEMCOUNT, 0, 0);
  rows = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
  if (maxRows >= 0 && rows > maxRows) rows = maxRows;
  for (r = 0; r < rows; ++r) {
    for (c = 0; c < columns; ++c) {
      LVITEMA item;
      char text[TEXT_SIZE];
      memset(&item, 0, sizeof item);
      item.iSubItem = c;
      item.pszText = remote.base + 1024;
      item.cchTextMax = sizeof text;
      Put(&remote, 0, &item, sizeof item);
      SendMessageA(list, LVM_GETITEMTEXTA, r, (LPARAM)remote.base);
      Get(&remote, 1024, text, sizeof text);
      text[sizeof text - 1] = 0;
      printf(c == 0 ? "%s" : "\t%s", text);
    }
    printf("\n");
  }
  CloseRemote(&remote);
  return 0;
}

static int ItemCount(void) {
  HWND list = ResultList();
  if (!list) return Fail("no result list");
  printf("%d\n", (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  return 0;
}

static int Sync(int timeoutMs);

static int WaitItems(int count, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND list = ResultList();
    /* The progress box is ended by the worker's sent command, and its modal
       loop leaves only when the next posted message arrives, which it drops;
       a key posted now would be lost. Sync's markers wake it, so the main
       loop is running again when this returns. */
    if (list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == count && !FindDialog("")) return Sync(timeoutMs);
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("the rows did not come");
    Sleep(POLL_MS);
  }
}

static int Select(int row) {
  HWND list = ResultList();
  struct Remote remote;
  LVITEMA item;
  if (!list) return Fail("no result list");
  if (!OpenRemote(&remote, list)) return Fail("cannot reach the program's memory");
  memset(&item, 0, sizeof item);
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  Put(&remote, 0, &item, sizeof item);
  SendMessageA(list, LVM_SETITEMSTATE, row, (LPARAM)remote.base);
  SendMessageA(list, LVM_SETSELECTIONMARK, 0, row);
  SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
  CloseRemote(&remote);
  printf("%d\n", (int)SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0));
  return 0;
}

static int HeaderPoint(int column) {
  HWND list = ResultList();
  HWND header;
  struct Remote remote;
  RECT rect;
  POINT middle;
  if (!list) return Fail("no result list");
  if (!OpenRemote(&remote, list)) return Fail("cannot reach the program's memory");
  header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
  SendMessageA(header, HDM_GETITEMRECT, column, (LPARAM)remote.base);
  Get(&remote, 0, &rect, sizeof rect);
  CloseRemote(&remote);
  middle.x = (rect.left + rect.right) / 2;
  middle.y = (rect.top + rect.bottom) / 2;
  ClientToScreen(header, &middle);
  printf("%ld %ld\n", middle.x, middle.y);
  return 0;
}

static int ButtonPoint(int index) {
  HWND toolbar = Toolbar();
  struct Remote remote;
  RECT rect;
  POINT middle;
  if (!toolbar) return Fail("no toolbar");
  if (!OpenRemote(&remote, toolbar)) return Fail("cannot reach the program's memory");
  SendMessageA(toolbar, TB_GETITEMRECT, index, (LPARAM)remote.base);
  Get(&remote, 0, &rect, sizeof rect);
  CloseRemote(&remote);
  middle.x = (rect.left + rect.right) / 2;
  middle.y = (rect.top + rect.bottom) / 2;
  ClientToScreen(toolbar, &middle);
  printf("%ld %ld\n", middle.x, middle.y);
  return 0;
}

struct TipSearch {
  DWORD pid;
  HWND found;
};

static BOOL CALLBACK MatchTip(HWND window, LPARAM data) {
  struct TipSearch* search = (struct TipSearch*)data;
  char name[64];
  if (!IsWindowVisible(window) || ProcessOf(window) != search->pid) return TRUE;
  GetClassNameA(window, name, sizeof name);
  if (strcmp(name, TOOLTIPS_CLASSA) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

static int Tooltip(int timeoutMs) {
  HWND main = MainWindow();
  DWORD start = GetTickCount();
  struct TipSearch search;
  char text[TEXT_SIZE];
  if (!main) return Fail("no main window");
  search.pid = ProcessOf(main);
  for (;;) {
    search.found = NULL;
    EnumWindows(MatchTip, (LPARAM)&search);
    if (search.found) {
      text[0] = 0;
      SendMessageA(search.found, WM_GETTEXT, sizeof text, (LPARAM)text);
      if (text[0]) break;
    }
    if ((int)(GetTickCount() - start) > timeoutMs) return Fail("no tooltip");
    Sleep(POLL_MS);
  }
  printf("%s\n", text);
  return 0;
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

static int AwaitMarker(HWND list, int timeoutMs) {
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

/* ---- Holding the search worker ------------------------------------------ */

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
static int HoldSearch(int timeoutMs) {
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
static int EscapeProgress(DWORD worker, int timeoutMs) {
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

/* Where the keys go: the program's focus window, and the list's focused
 * and selected rows. */
static int Focus(void) {
  HWND main = MainWindow();
  HWND list = ResultList();
  GUITHREADINFO info;
  char name[64];
  int selected;
  int top;
  int page;
  if (!main || !list) return Fail("no main window");
  memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  name[0] = 0;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(main, NULL), &info) && info.hwndFocus) {
    GetClassNameA(info.hwndFocus, name, sizeof name);
  }
  selected = (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
  top = (int)SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
  page = (int)SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
  printf("focus-class\t%s\n", name);
  printf("focused-row\t%d\n", (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED));
  printf("selected-row\t%d\n", selected);
  printf("selected-in-view\t%d\n", selected >= top && selected < top + page ? 1 : 0);
  return 0;
}

/* Waits until the program's main thread has handled everything posted to
 * it before: a key's command has run, or its modal window is up. */
static int Sync(int timeoutMs) {
  HWND list = ResultList();
  if (!list) return Fail("no result list");
  return AwaitMarker(list, timeoutMs);
}

static int Record(const char* path, const char* text) {
  FILE* file = fopen(path, "a");
  if (!file) return Fail("cannot open the record file");
  fprintf(file, "%s\n", text);
  return fclose(file) == 0 ? 0 : Fail("cannot write the record file");
}

static int TempPath(void) {
  char path[MAX_PATH];
  GetTempPathA(sizeof path, path);
  printf("%s\n", path);
  return 0;
}

/* ---- Search timing ------------------------------------------------------- */

static int TimeSearch(const char* kind, int edit, const char* text, int rows, int timeoutMs) {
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
static int StartupTime(const char* exe, const char* name, int timeoutMs) {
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

int main(int argc, char** argv) {
  const char* command = argc > 1 ? argv[1] : "";
  int result = 2;
  if (strcmp(command, "wait-main") == 0 && argc == 3) {
    result = WaitMain(atoi(argv[2]));
  } else if (strcmp(command, "main-info") == 0) {
    result = MainInfo();
  } else if (strcmp(command, "resources") == 0 && argc == 3) {
    result = Resources(argv[2]);
  } else if (strcmp(command, "template") == 0 && argc == 4) {
    result = Template(argv[2], argv[3]);
  } else if (strcmp(command, "key") == 0 && argc == 3) {
    result = Key(atoi(argv[2]));
  } else if (strcmp(command, "command") == 0 && argc == 3) {
    result = Command(atoi(argv[2]));
  } else if (strcmp(command, "sync") == 0 && argc == 3) {
    result = Sync(atoi(argv[2]));
  } else if (strcmp(command, "close-class") == 0 && argc == 4) {
    result = CloseClass(argv[2], atoi(argv[3]));
  } else if (strcmp(command, "close") == 0) {
    result = Close();
  } else if (strcmp(command, "wait-dialog") == 0 && argc == 4) {
    result = WaitDialog(argv[2], atoi(argv[3])) ? 0 : Fail("dialog did not appear");
  } else if (strcmp(command, "wait-gone") == 0 && argc == 4) {
    DWORD start = GetTickCount();
    result = 0;
    while (FindDialog(argv[2])) {
      if ((int)(GetTickCount() - start) > atoi(argv[3])) {
        result = Fail("dialog stays");
        break;
      }
      Sleep(POLL_MS);
    }
  } else if (strcmp(command, "dialog") == 0 && argc == 3) {
    result = DialogInfo(argv[2]);
  } else if (strcmp(command, "click") == 0 && argc == 4) {
    result = Click(argv[2], atoi(argv[3]));
  } else if (strcmp(command, "type") == 0 && argc == 5) {
    result = Type(argv[2], atoi(argv[3]), argv[4]);
  } else if (strcmp(command, "set-text") == 0 && argc == 5) {
    result = SetText(argv[2], atoi(argv[3]), argv[4]);
  } else if (strcmp(command, "dialog-key") == 0 && argc == 4) {
    result = DialogKey(argv[2], atoi(argv[3]));
  } else if (strcmp(command, "rows") == 0) {
    result = Rows(argc > 2 ? atoi(argv[2]) : -1);
  } else if (strcmp(command, "item-count") == 0) {
    result = ItemCount();
  } else if (strcmp(command, "wait-items") == 0 && argc == 4) {
    result = WaitItems(atoi(argv[2]), atoi(argv[3]));
  } else if (strcmp(command, "select") == 0 && argc == 3) {
    result = Select(atoi(argv[2]));
  } else if (strcmp(command, "header-point") == 0 && argc == 3) {
    result = HeaderPoint(atoi(argv[2]));
  } else if (strcmp(command, "button-point") == 0 && argc == 3) {
    result = ButtonPoint(atoi(argv[2]));
  } else if (strcmp(command, "tooltip") == 0 && argc == 3) {
    result = Tooltip(atoi(argv[2]));
  } else if (strcmp(command, "hold-search") == 0 && argc == 3) {
    result = HoldSearch(atoi(argv[2]));
  } else if (strcmp(command, "escape-progress") == 0 && argc == 4) {
    result = EscapeProgress((DWORD)strtoul(argv[2], NULL, 10), atoi(argv[3]));
  } else if (strcmp(command, "focus") == 0) {
    result = Focus();
  } else if (strcmp(command, "time-search") == 0 && argc == 7) {
    result = TimeSearch(argv[2], atoi(argv[3]), argv[4], atoi(argv[5]), atoi(argv[6]));
  } else if (strcmp(command, "record") == 0 && argc == 4) {
    result = Record(argv[2], argv[3]);
  } else if (strcmp(command, "temp-path") == 0) {
    result = TempPath();
  } else if (strcmp(command, "startup-time") == 0 && argc == 5) {
    result = StartupTime(argv[2], argv[3], atoi(argv[4]));
  } else {
    fprintf(stderr, "gui-driver: unknown command or arguments\n");
  }
  fflush(stdout);
  return result;
}
