// The About box (IDM_ABOUT): logo, name, version, and a button that opens
// the product's web page.
#include <windows.h>
#include <shellapi.h>

#include "ui/center_on_desktop.h"
#include "ui/commands.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"

namespace {

// The page behind the button IDC_WEB_PAGE, whose caption is its host name.
constexpr char kWebPage[] = "http://tallix.zorvik.example/";

// WM_INITDIALOG: centred on the desktop.
BOOL OnInitDialog(HWND box) {
  CenterOnDesktop(box);
  return TRUE;
}

// WM_CLOSE, WM_DESTROY: the caption's close button works as "OK".
BOOL OnClose(HWND box) {
  SendMessageA(box, WM_COMMAND, IDC_ABOUT_OK, 0);
  return TRUE;
}

// WM_COMMAND, by the low 16 bits of wParam. Escape arrives as IDCANCEL,
// which is not handled, and leaves the box open.
BOOL OnCommand(HWND box, int id) {
  switch (id) {
    case IDC_ABOUT_OK:
      EndDialog(box, 0);
      return TRUE;
    case IDC_WEB_PAGE:
      // The box stays open.
      ShellExecuteA(nullptr, "open", kWebPage, nullptr, nullptr, SW_SHOWMAXIMIZED);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(box);
    case WM_CLOSE:
    case WM_DESTROY:
      return OnClose(box);
    case WM_COMMAND:
      return OnCommand(box, LOWORD(wParam));
    default:
      return FALSE;
  }
}

}  // namespace

void ShowAboutBox() {
  DialogBoxParamA(instanceHandle, "ABOUTBOX", mainWindow, AboutBoxProc, 0);
}
