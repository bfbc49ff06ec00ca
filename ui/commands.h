// The commands of the main window, each carried out on the main thread from
// the window procedure (menu, accelerator or toolbar button).
#pragma once

// IDM_SEARCH (F3): the search dialog, then the search behind the progress
// box. A cancelled dialog changes nothing.
void RunSearchCommand();

// IDM_DIAL (F5): asks whether to dial the number of the selected row and,
// on Yes, hands it to assisted telephony. No selected row: nothing.
void DialSelectedRow();

// IDM_HELP (F1): writes the help file to the temporary directory and opens
// it with the shell; a file that cannot be created gets an error box.
void OpenHelp();

// IDM_ABOUT: the modal About box.
void ShowAboutBox();
