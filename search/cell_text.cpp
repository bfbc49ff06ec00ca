/*
 * Builds the text of a result-list cell each time it is asked for. CellText maps the displayed row
 * through resultRows to a table index, then picks the residential or organisation formatter by
 * directoryKind, and that formatter switches on the column. Phones go through FormatPhone,
 * residential names through FormatResidentialName, and addresses through ComposeAddress. All other
 * texts are written with a TextBuilder limited to the caller's `size`.
 */
#include "search/cell_text.h"

#include <cstdio>
#include <cstring>

#include "directory/compose_address.h"
#include "directory/directory_tables.h"
#include "directory/text_builder.h"
#include "search/columns.h"
#include "search/result_rows.h"
#include "search/search_query.h"

namespace {

// Shown in place of an organisation or department that the lookup does not find.
constexpr char kUnknown[] = "???";

void ResidentialCell(const ResidentialRecord& record, int column, char* text, size_t size) {
  char phone[kPhoneTextSize];
  switch (column) {
    case kColumnPhone: TextBuilder(text, size).Append(FormatPhone(record.phone, false, phone)); break;
    case kColumnName: FormatResidentialName(record.name, text, size); break;
    case kColumnResidentialAddress:
      ComposeAddress(record.streetId, record.houseCode, record.flatNumber, text, size);
      break;
    // A TextBuilder that has nothing appended gives the empty text the header promises for an
    // unknown column.
    default: TextBuilder(text, size); break;
  }
}

void OrganisationCell(const OrganisationEntry& entry, int column, char* text, size_t size) {
  // Looked up once and shared by the name and address columns; the other columns never read it.
  const Organisation* organisation = FindOrganisation(entry.organisationId);
  char phone[kPhoneTextSize];
  switch (column) {
    case kColumnPhone: TextBuilder(text, size).Append(FormatPhone(entry.phone, true, phone)); break;
    case kColumnName: TextBuilder(text, size).Append(organisation != nullptr ? organisation->name : kUnknown); break;
    case kColumnDepartment: {
      const char* department = FindDepartment(entry.departmentId);
      TextBuilder(text, size).Append(department != nullptr ? department : kUnknown);
      break;
    }
    case kColumnOrganisationAddress:
      // Without an organisation there is no street, house or flat to compose, so the placeholder
      // is shown instead.
      if (organisation == nullptr) {
        TextBuilder(text, size).Append(kUnknown);
      } else {
        ComposeAddress(organisation->streetId, organisation->houseCode, organisation->flatNumber, text, size);
      }
      break;
    default: TextBuilder(text, size); break;
  }
}

}  // namespace

const char* FormatPhone(uint32_t number, bool zeroPadded, char* text) {
  // Wide enough for any 32-bit number; only the first five characters count.
  char digits[16];
  std::snprintf(digits, sizeof(digits), zeroPadded ? "%05lu" : "%5lu", static_cast<unsigned long>(number));
  // Only the first five characters are used: 123456 gives "123456" and shows "1-23-45".
  const char layout[] = {digits[0], '-', digits[1], digits[2], '-', digits[3], digits[4], '\0'};
  std::memcpy(text, layout, kPhoneTextSize);
  return text;
}

const char* FormatResidentialName(const char* name, char* text, size_t size) {
  TextBuilder builder(text, size);
  const char* separator = std::strchr(name, kNameSeparator);
  if (separator == nullptr || separator[1] == '\0') {
    // No initials to show: the surname alone.
    for (const char* p = name; *p != '\0' && *p != kNameSeparator; ++p) builder.AppendChar(*p);
    return text;
  }
  for (const char* p = name; p != separator; ++p) builder.AppendChar(*p);
  builder.AppendChar(' ');
  const char* initials = separator + 1;
  size_t length = std::strlen(initials);
  // All initials but the last are copied, then a dot, the last one and a dot: "ABC" gives "AB.C.".
  for (size_t i = 0; i + 1 < length; ++i) builder.AppendChar(initials[i]);
  builder.AppendChar('.');
  builder.AppendChar(initials[length - 1]);
  builder.AppendChar('.');
  return text;
}

const char* CellText(int row, int column, char* text, size_t size) {
  if (column == kColumnRowNumber) {
    // Rows count from 0 but are shown from 1, so row 0 shows "1".
    TextBuilder(text, size).AppendNumber(static_cast<uint32_t>(row) + 1);
    return text;
  }
  // The displayed row is first mapped to its record, so an ordering changes which record each row
  // shows without touching the tables.
  uint16_t index = resultRows.rows[row];
  if (directoryKind == DirectoryKind::Residential) {
    ResidentialCell(directoryTables.residential[index], column, text, size);
  } else {
    OrganisationCell(directoryTables.entries[index], column, text, size);
  }
  return text;
}
