// The main window: its class, its creation and its window procedure, which
// lays out the toolbar and the result list, routes the five commands and
// answers the notifications of the toolbar's tooltips and the result list.
#pragma once

#include <windows.h>

// Registers the main window's class (icon "0", menu "MAINMENU").
void RegisterMainWindowClass();

// Creates the (hidden) main window and stores its handle.
void CreateMainWindow();
