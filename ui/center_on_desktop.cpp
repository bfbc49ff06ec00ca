/*
 * Computes a position centred on the desktop from the two window rectangles and moves the window
 * there at its current size.
 */
#include "ui/center_on_desktop.h"

void CenterOnDesktop(HWND window) {
  RECT desktop;
  RECT own;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(window, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // Example: a desktop 1920 wide and a window 301 wide give x = 960 - 150 = 810.
  const int x = ((desktop.right - desktop.left) >> 1) - (width >> 1);
  const int y = ((desktop.bottom - desktop.top) >> 1) - (height >> 1);
  SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_SHOWWINDOW);
}
