// Auto-dial (IDM_DIAL): the number of the selected row, offered in a
// question and handed to the system's assisted-telephony service.
#include <windows.h>
#include <commctrl.h>
#include <tapi.h>

#include <cstdio>

#include "directory/directory_tables.h"
#include "search/result_rows.h"
#include "search/search_query.h"
#include "ui/commands.h"
#include "ui/ui_state.h"

namespace {

// The composed texts are built in buffers of this size.
constexpr size_t kDialTextSize = 256;
// The number as shown: D-DD-DD and the terminator.
constexpr size_t kDisplaySize = 8;

uint32_t PhoneOfRow(int row) {
  const uint16_t index = resultRows.rows[row];
  return directoryKind == DirectoryKind::Residential ? ResidentialAt(index).phone
                                                     : EntryAt(index).phone;
}

}  // namespace

void DialSelectedRow() {
  const int row = static_cast<int>(SendMessageA(resultList, LVM_GETSELECTIONMARK, 0, 0));
  if (row < 0 || row >= resultRows.count) return;

  // At least five digits, zero-padded: the destination of the call.
  char digits[kDialTextSize];
  std::snprintf(digits, sizeof digits, "%05lu", static_cast<unsigned long>(PhoneOfRow(row)));
  // The first five of them as D-DD-DD, as the list shows numbers.
  const char display[kDisplaySize] = {digits[0], '-',       digits[1], digits[2],
                                      '-',       digits[3], digits[4], '\0'};

  char question[kDialTextSize];
  std::snprintf(question, sizeof question, "Вы действительно хотите позвонить по номеру %s?",
                display);
  if (MessageBoxA(mainWindow, question, "Автодозвон", MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  char application[kDialTextSize];
  std::snprintf(application, sizeof application, "Звонок по номеру %s", display);
  // Fire and forget: how the call goes is the telephony service's matter.
  tapiRequestMakeCallA(digits, application, "Пользователь этого компьютера",
                       "Комментарии излишни... :)");
}
