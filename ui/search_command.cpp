// The search command (IDM_SEARCH) and the search dialog SEARCHBOX.
#include <windows.h>

#include "search/search_query.h"
#include "ui/center_on_desktop.h"
#include "ui/commands.h"
#include "ui/progress_box.h"
#include "ui/resource_ids.h"
#include "ui/result_list.h"
#include "ui/ui_state.h"

namespace {

// The directory chosen in the dialog: 1 residential, 0 organisations. Set
// to 1 before the dialog opens and changed by its radio buttons.
unsigned char dialogDirectoryChoice = 1;

// GetWindowTextA's buffer size for a field: at most 253 characters and the
// terminator are kept.
constexpr int kFieldReadSize = 254;

// The four edits and the query fields they fill, in dialog order.
struct FieldEdit {
  int edit;
  char* field;
};
const FieldEdit kFieldEdits[] = {
    {IDC_PHONE_EDIT, searchQuery.phoneMask},
    {IDC_NAME_EDIT, searchQuery.nameMask},
    {IDC_DETAIL_EDIT, searchQuery.detailMask},
    {IDC_ADDRESS_EDIT, searchQuery.addressMask},
};

// A radio button chose a directory: relabel the two middle fields and
// empty all four. Also a click on the button already chosen empties them.
void ChooseDirectory(HWND dialog, unsigned char choice, const char* nameLabel,
                     const char* detailLabel) {
  SetDlgItemTextA(dialog, IDC_NAME_LABEL, nameLabel);
  SetDlgItemTextA(dialog, IDC_DETAIL_LABEL, detailLabel);
  for (const FieldEdit& field : kFieldEdits) SetDlgItemTextA(dialog, field.edit, "");
  dialogDirectoryChoice = choice;
}

// Enter or "Поиск": keep the four fields and accept.
void AcceptFields(HWND dialog) {
  for (const FieldEdit& field : kFieldEdits) {
    GetWindowTextA(GetDlgItem(dialog, field.edit), field.field, kFieldReadSize);
  }
  EndDialog(dialog, 1);
}

// Every opening starts in residential mode with empty fields: the labels
// and the empty edits come from the template.
BOOL OnInitDialog(HWND dialog) {
  SendDlgItemMessageA(dialog, IDC_RESIDENTIAL, BM_SETCHECK, BST_CHECKED, 0);
  CenterOnDesktop(dialog);
  return TRUE;
}

// WM_CLOSE, WM_DESTROY: the caption's close button cancels, as "Отмена".
BOOL OnClose(HWND dialog) {
  SendMessageA(dialog, WM_COMMAND, IDC_CANCEL, 0);
  return TRUE;
}

// WM_CHAR: only a character typed while the dialog itself has the focus.
INT_PTR OnChar() { return MessageBoxA(nullptr, "Keypress!!!", "Info", MB_OK); }

// WM_COMMAND: only the low 16 bits of wParam count, so any notification of
// a radio button, also a click on the one already chosen, empties the fields.
BOOL OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK:
    case IDC_SEARCH:
      AcceptFields(dialog);
      return TRUE;
    case IDCANCEL:
    case IDC_CANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDC_RESIDENTIAL:
      ChooseDirectory(dialog, 1, "Фамилия:", "Инициалы:");
      return TRUE;
    case IDC_ORGANISATIONS:
      ChooseDirectory(dialog, 0, "Организация:", "Отдел:");
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK SearchBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog);
    case WM_CLOSE:
    case WM_DESTROY:
      return OnClose(dialog);
    case WM_CHAR:
      return OnChar();
    case WM_COMMAND:
      return OnCommand(dialog, LOWORD(wParam));
    default:
      return FALSE;
  }
}

}  // namespace

void RunSearchCommand() {
  dialogDirectoryChoice = 1;
  // 1 only when the fields were accepted; a cancel gives 0, and a dialog
  // that could not be created (-1) is treated like a cancel.
  if (DialogBoxParamA(instanceHandle, "SEARCHBOX", mainWindow, SearchBoxProc, 0) != 1) return;
  directoryKind = dialogDirectoryChoice ? DirectoryKind::Residential : DirectoryKind::Organisations;
  PrepareQuery(directoryKind);
  SwitchResultColumns(directoryKind);
  RunProgressBox();
  // The box gave the activation back to the main window; the keys belong to
  // the rows.
  FocusResultList();
}
