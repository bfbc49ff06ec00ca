#include "ui/progress_box.h"

#include <windows.h>
#include <commctrl.h>
#include <process.h>

#include "search/run_search.h"
#include "ui/center_on_desktop.h"
#include "ui/resource_ids.h"
#include "ui/ui_state.h"

namespace {

// The search worker's stack: the match builds its texts in a few 256-byte
// buffers and the orderings recurse only on the smaller groups.
constexpr unsigned kWorkerStackSize = 0x8000;

// The search of the current directory kind.
void __cdecl SearchWorker(void*) { RunSearch(); }

// WM_INITDIALOG: keep the handles for the worker, start it, then give the
// bar the number of records it will test.
BOOL OnInitDialog(HWND box) {
  progressBox = box;
  progressBar = GetDlgItem(box, IDC_PROGRESS_BAR);
  _beginthread(SearchWorker, kWorkerStackSize, nullptr);
  SendMessageA(progressBar, PBM_SETRANGE32, 0, RecordsToSearch());
  CenterOnDesktop(box);
  return TRUE;
}

INT_PTR CALLBACK ProgressBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(box);
    case WM_COMMAND:
      // Only the worker's command closes the box; IDCANCEL (Escape,
      // Alt+F4) is not handled.
      if (LOWORD(wParam) == IDC_SEARCH_FINISHED) {
        EndDialog(box, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void RunProgressBox() {
  DialogBoxParamA(instanceHandle, "PROGRESSBOX", mainWindow, ProgressBoxProc, 0);
}
