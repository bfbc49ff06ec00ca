// Placing the program's dialogs.
#pragma once

#include <windows.h>

// Moves `window` (keeping its size) to the middle of the desktop window,
// brings it to the top and shows it. Each half of a size is taken with an
// arithmetic shift, so an odd size loses its half pixel before subtracting.
void CenterOnDesktop(HWND window);
