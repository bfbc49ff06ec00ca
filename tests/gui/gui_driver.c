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
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/gui/driver.h"
#include "ui/resource_ids.h"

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

static int Key(int key) {
  HWND main = MainWindow();
  if (!main) return Fail("no main window");
  PressKey(main, key);
  return 0;
}

/* The window that has the keyboard focus in the program's thread: what a
 * key typed by the user reaches, whichever X window holds the input focus. */
static HWND FocusedWindow(void) {
  HWND main = MainWindow();
  GUITHREADINFO info;
  if (!main) return NULL;
  memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, NULL), &info)) return NULL;
  return info.hwndFocus;
}

static int FocusKey(int key) {
  HWND focused = FocusedWindow();
  if (!focused) return Fail("no window has the focus");
  PressKey(focused, key);
  return 0;
}

static int FocusType(const char* text) {
  HWND focused = FocusedWindow();
  const unsigned char* c;
  if (!focused) return Fail("no window has the focus");
  for (c = (const unsigned char*)text; *c; ++c) PostMessageA(focused, WM_CHAR, *c, 1);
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
  } else if (strcmp(command, "focus-key") == 0 && argc == 3) {
    result = FocusKey(atoi(argv[2]));
  } else if (strcmp(command, "focus-type") == 0 && argc == 3) {
    result = FocusType(argv[2]);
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
