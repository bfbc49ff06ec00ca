// The process-wide state of the windows: plain globals, each set once on the
// main thread (at start-up or when a dialog opens) and read by the other
// window code and by the search worker's view of the windows.
#pragma once

#include <windows.h>
#include <commctrl.h>

// The module handle, for every resource load and dialog.
extern HINSTANCE instanceHandle;
// The only top-level window: owner of every dialog and question.
extern HWND mainWindow;
// The toolbar at the top of the main window, its four 32x32 icons, and the
// height of its buttons (high word of TB_GETBUTTONSIZE), which places the
// result list below it.
extern HWND toolbarWindow;
extern HIMAGELIST toolbarImages;
extern int toolbarButtonHeight;
// The report-style list view showing the rows of the last search.
extern HWND resultList;
// The progress box of the running search and its bar; stored when the box
// opens, before the worker starts, and used by the worker to report.
extern HWND progressBox;
extern HWND progressBar;
