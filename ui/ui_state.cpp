/*
 * Defines the window globals, each null or zero until start-up code sets it.
 */
#include "ui/ui_state.h"

HINSTANCE instanceHandle = nullptr;
HWND mainWindow = nullptr;
HWND toolbarWindow = nullptr;
HIMAGELIST toolbarImages = nullptr;
int toolbarButtonHeight = 0;
HWND resultList = nullptr;
HWND progressBox = nullptr;
HWND progressBar = nullptr;
