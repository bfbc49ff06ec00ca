#include "ui/main_window.h"

#include <windowsx.h>
#include <commctrl.h>

#include "ui/commands.h"
#include "ui/resource_ids.h"
#include "ui/result_list.h"
#include "ui/toolbar.h"
#include "ui/ui_state.h"

namespace {

constexpr char kMainWindowClass[] = MAIN_WINDOW_CLASS;
constexpr char kMainWindowTitle[] = "Телефонный справочник города Зорвика";
// The toolbar is asked for this height; the list follows the button height.
constexpr int kToolbarHeight = 32;
// Gap between the toolbar's buttons and the result list.
constexpr int kListGap = 5;

// WM_SIZE: the toolbar across the top, the result list filling the rest
// below the toolbar's buttons. The message's own sizes are not used.
void OnSize(HWND window, UINT, int, int) {
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int listTop = toolbarButtonHeight + kListGap;
  MoveWindow(resultList, 0, listTop, width, height - listTop, TRUE);
  MoveWindow(toolbarWindow, 0, 0, width, kToolbarHeight, TRUE);
}

// WM_CLOSE: every way out (caption, system menu, Alt+F4, F10, menu, toolbar)
// ends here and asks the same question.
void OnClose(HWND window) {
  if (MessageBoxA(window, "Вы действительно хотите выйти?", "Завершение работы",
                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
    PostQuitMessage(0);
  }
}

// WM_COMMAND: the five commands of the menu, accelerators and toolbar.
void OnCommand(HWND window, int id, HWND, UINT) {
  switch (id) {
    case IDM_EXIT:
      SendMessageA(window, WM_CLOSE, 0, 0);
      break;
    case IDM_HELP:
      OpenHelp();
      break;
    case IDM_DIAL:
      DialSelectedRow();
      break;
    case IDM_SEARCH:
      RunSearchCommand();
      break;
    case IDM_ABOUT:
      ShowAboutBox();
      break;
    default:
      break;
  }
}

// TTN_GETDISPINFOA: the tooltip of a toolbar button, found by its command.
void OnToolTipText(NMTTDISPINFOA* request) {
  if (const char* tip = ToolbarTip(request->hdr.idFrom)) {
    request->lpszText = const_cast<char*>(tip);
  }
}

// LVN_COLUMNCLICK: a header click orders the rows by that column.
void OnColumnClick(const NMLISTVIEW* click) {
  OrderByColumnKeepingSelection(click->iItem, click->iSubItem);
}

// HDN_ENDTRACKA: a column divider was dragged; lay the children out again.
void OnColumnResized(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  SendMessageA(window, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(frame.right - frame.left, frame.bottom - frame.top));
}

// WM_NOTIFY: handled codes are answered, and every notification then goes
// on to the default procedure, except the owner-data list's find request,
// whose answer is the result.
LRESULT OnNotify(HWND window, int, NMHDR* header) {
  switch (header->code) {
    case LVN_ODFINDITEMA:
      return FindRowByNumber(reinterpret_cast<NMLVFINDITEMA*>(header));
    case LVN_ODFINDITEMW:
      return FindRowByNumber(reinterpret_cast<NMLVFINDITEMW*>(header));
    case TTN_GETDISPINFOA:
      OnToolTipText(reinterpret_cast<NMTTDISPINFOA*>(header));
      break;
    case LVN_GETDISPINFOA:
      SupplyCellText(reinterpret_cast<NMLVDISPINFOA*>(header));
      break;
    case LVN_COLUMNCLICK:
      OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header));
      break;
    case HDN_ENDTRACKA:
      OnColumnResized(window);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_MSG(window, WM_SIZE, OnSize);
    HANDLE_MSG(window, WM_CLOSE, OnClose);
    HANDLE_MSG(window, WM_COMMAND, OnCommand);
    HANDLE_MSG(window, WM_NOTIFY, OnNotify);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterMainWindowClass() {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = 0;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instanceHandle;
  windowClass.hIcon = LoadIconA(instanceHandle, "0");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszMenuName = "MAINMENU";
  windowClass.lpszClassName = kMainWindowClass;
  RegisterClassExA(&windowClass);
}

void CreateMainWindow() {
  mainWindow = CreateWindowExA(0, kMainWindowClass, kMainWindowTitle,
                               WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS, CW_USEDEFAULT, 0,
                               CW_USEDEFAULT, 0, nullptr, nullptr, instanceHandle, nullptr);
}
