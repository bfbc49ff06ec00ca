// The toolbar at the top of the main window: four flat 32x32 buttons
// (search, dial, exit, help) with tooltips.
#pragma once

#include <windows.h>
#include <commctrl.h>

// Creates the toolbar as a child of the main window, with its image list
// and buttons, and stores both handles.
void CreateToolbar();

// The tooltip of a toolbar button's command, or nullptr for any other id.
const char* ToolbarTip(UINT_PTR command);
