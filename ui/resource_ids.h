// Identifiers shared by the resource script (zorvik.rc) and the window code:
// commands of the menu, accelerators and toolbar, and the controls of the
// three dialogs. Plain #defines, because windres reads this file too.
#pragma once

// The main window's class, also found by the GUI test's driver.
#define MAIN_WINDOW_CLASS "ZORVIK_TALLIX_HYPERCOOLRULEZ_WINDOW_CLASS"

// Commands: the same numbers in the menu, the accelerators, the toolbar
// and its tooltips.
#define IDM_EXIT 200
#define IDM_HELP 201
#define IDM_DIAL 202
#define IDM_SEARCH 203
#define IDM_ABOUT 204

// Dialog SEARCHBOX.
#define IDC_DATABASE_GROUP 1
#define IDC_PARAMETERS_GROUP 2
#define IDC_RESIDENTIAL 3      // radio button "Квартирные телефоны"
#define IDC_ORGANISATIONS 4    // radio button "Телефоны организаций"
#define IDC_PHONE_LABEL 5
#define IDC_NAME_LABEL 6       // "Фамилия:" or "Организация:"
#define IDC_DETAIL_LABEL 7     // "Инициалы:" or "Отдел:"
#define IDC_ADDRESS_LABEL 8
#define IDC_PHONE_EDIT 100
#define IDC_NAME_EDIT 101
#define IDC_DETAIL_EDIT 102
#define IDC_ADDRESS_EDIT 103
#define IDC_CANCEL 500         // "Отмена"; also the command that ends a dialog
#define IDC_SEARCH 501         // "Поиск"

// Dialog PROGRESSBOX.
#define IDC_WAIT_LABEL 1
#define IDC_PROGRESS_BAR 2
// The command the search worker sends to close the progress box.
#define IDC_SEARCH_FINISHED 500

// Dialog ABOUTBOX.
#define IDC_LOGO 1
#define IDC_PRODUCT_LABEL 2
#define IDC_VERSION_LABEL 3
#define IDC_THIRD_LABEL 4
#define IDC_ABOUT_OK 500
#define IDC_WEB_PAGE 501
