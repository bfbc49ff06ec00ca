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

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterOnDesktop(box);
      return TRUE;
    case WM_CLOSE:
    case WM_DESTROY:
      SendMessageA(box, WM_COMMAND, IDC_ABOUT_OK, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_ABOUT_OK:
          EndDialog(box, 0);
          return TRUE;
        case IDC_WEB_PAGE:
          // The box stays open.
          ShellExecuteA(nullptr, "open", kWebPage, nullptr, nullptr, SW_SHOWMAXIMIZED);
          return TRUE;
        default:
          // Escape arrives as IDCANCEL and leaves the box open.
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

void ShowAboutBox() {
  DialogBoxParamA(instanceHandle, "ABOUTBOX", mainWindow, AboutBoxProc, 0);
}
