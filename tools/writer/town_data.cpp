#include "tools/writer/town_data.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/code_page.h"
#include "tools/common/cp1251.h"

namespace {

// House kinds as the files write them (code page 1251); kind 0 may also be
// written with its label.
struct KindLabel {
  const char* label;
  uint32_t kind;
};
constexpr KindLabel kKindLabels[] = {{"Д. ", 0}, {"ОБЩ. ", 1}, {"МОД. ", 2}};
constexpr char kRoadHouseLabel[] = "ДОРЖН.";
constexpr uint32_t kRoadHouseKind = 3;
constexpr uint32_t kMaxHouseNumber = 255;
constexpr uint32_t kMaxFlat = 0xFFFE;  // 0xFFFF means "no flat"
// Phones are shown with five digits.
constexpr uint32_t kMaxPhone = 99999;
// Initials as a name writes them: first name, patronymic, and room for a
// third; more letters are a name written out, not initials.
constexpr size_t kMaxInitials = 3;

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> columns;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return columns;
    start = tab + 1;
  }
}

bool ParseNumber(const std::string& text, uint32_t limit, uint32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value <= limit;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// One data line of a file: its columns in code page 1251 and upper case.
struct Line {
  std::vector<std::string> columns;
  SourceLine where;
};

// The lines of a file's bytes. A line ends at LF, CR LF or a CR alone (the
// line end of old editors), so that every line keeps its own number.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::string HexBytes(const unsigned char* bytes, size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

std::string CodeText(uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// A line of UTF-8 in code page 1251. Refuses, naming the character's
// place (its position in the line, counted in characters, and its
// tab-separated column), text that is not UTF-8 (overlong forms included),
// a character the code page cannot hold, and control characters other than
// the tab, which would be stored and later printed raw.
bool DecodeLine(const std::string& utf8, const SourceLine& where, std::string& bytes, std::string& error) {
  bytes.clear();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* end = p + utf8.size();
  size_t character = 1;
  size_t column = 1;
  for (; p < end; ++character) {
    uint32_t code;
    bool valid;
    const size_t length = code_page::ReadUtf8(p, end, code, valid);
    const std::string place = where + ": character " + std::to_string(character) + " (column " +
                              std::to_string(column) + "): ";
    unsigned char byte = 0;
    if (!valid) {
      error = place + "not UTF-8: bytes " + HexBytes(p, length);
      return false;
    }
    if (!code_page::ByteOf(code, byte)) {
      std::string shown;
      code_page::AppendUtf8(shown, code < 0x10000 ? code : 0xFFFD);
      error = place + CodeText(code) + " (" + shown + ") has no byte in code page 1251";
      return false;
    }
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
      error = place + "control character " + CodeText(code);
      return false;
    }
    if (byte == '\t') ++column;
    bytes += static_cast<char>(byte);
    p += length;
  }
  return true;
}

bool ReadLines(const std::string& folder, const char* file, size_t columnCount, std::vector<Line>& lines,
               std::string& error) {
  std::ifstream in(folder + "/" + file, std::ios::binary);
  if (!in) {
    error = std::string(file) + ": cannot be read in " + folder;
    return false;
  }
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = std::string(file) + ": cannot be read in " + folder;
    return false;
  }
  const std::vector<std::string> texts = SplitLines(content);
  for (size_t index = 0; index < texts.size(); ++index) {
    const std::string& text = texts[index];
    SourceLine where = std::string(file) + ":" + std::to_string(index + 1);
    if (text.empty() || text[0] == '#') continue;
    std::string bytes;
    if (!DecodeLine(text, where, bytes, error)) return false;
    Line line{SplitTabs(cp1251::ToUpper(bytes)), where};
    if (line.columns.size() != columnCount) {
      error = where + ": expected " + std::to_string(columnCount) + " tab-separated columns, found " +
              std::to_string(line.columns.size());
      return false;
    }
    lines.push_back(std::move(line));
  }
  return true;
}

// The initials column: letters, each optionally followed by a dot, with
// blanks anywhere between them ("И.О.", "И. О.", "ИО"); stored as the
// letters alone. An empty column gives no initials (the writer refuses it).
bool ParseInitials(const std::string& text, std::string& initials) {
  initials.clear();
  bool dotAllowed = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '.' && dotAllowed) {
      dotAllowed = false;
      continue;
    }
    if (!cp1251::IsLetter(static_cast<unsigned char>(c))) return false;
    initials += c;
    dotAllowed = true;
  }
  return initials.size() <= kMaxInitials;
}

bool Fail(const SourceLine& where, const std::string& what, std::string& error) {
  error = where + ": " + what;
  return false;
}

bool Number(const Line& line, size_t column, uint32_t limit, const char* what, uint32_t& value, std::string& error) {
  if (!ParseNumber(line.columns[column], limit, value)) {
    return Fail(line.where, std::string(what) + " \"" + cp1251::ToUtf8(line.columns[column]) + "\" is not a number up to " + std::to_string(limit), error);
  }
  return true;
}

bool Address(const Line& line, size_t firstColumn, AddressFields& address, std::string& error) {
  if (!Number(line, firstColumn, 0xFFFF, "street id", address.streetId, error)) return false;
  if (!ParseHouse(line.columns[firstColumn + 1], address.houseCode)) {
    return Fail(line.where, "house \"" + cp1251::ToUtf8(line.columns[firstColumn + 1]) + u8"\" cannot be stored (a number 1-255, optionally followed by a letter, or ОБЩ. n, МОД. n, ДОРЖН.)", error);
  }
  address.flatNumber = 0;
  const std::string& flat = line.columns[firstColumn + 2];
  if (!flat.empty() && !Number(line, firstColumn + 2, kMaxFlat, "flat", address.flatNumber, error)) return false;
  return true;
}

}  // namespace

bool ParseHouse(const std::string& text, uint32_t& houseCode) {
  if (text.empty()) {
    houseCode = 0;
    return true;
  }
  if (text == kRoadHouseLabel) {
    houseCode = kRoadHouseKind;
    return true;
  }
  for (const KindLabel& label : kKindLabels) {
    if (StartsWith(text, label.label)) {
      uint32_t number;
      if (!ParseNumber(text.substr(std::string(label.label).size()), kMaxHouseNumber, number)) return false;
      houseCode = number << 8 | label.kind;
      // House 0 of kind 0 would be the code 0: no house at all.
      return houseCode != 0;
    }
  }
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  uint32_t number;
  if (!ParseNumber(text.substr(0, digits), kMaxHouseNumber, number)) return false;
  if (digits == text.size()) {
    houseCode = number << 8;
    return number != 0;
  }
  if (digits + 1 != text.size()) return false;
  uint8_t letter = static_cast<uint8_t>(text[digits]);
  // Bytes 0 to 3 are the building kinds; a letter must lie above them.
  if (letter <= kRoadHouseKind || letter == ' ') return false;
  houseCode = number << 8 | letter;
  return true;
}

std::string HouseText(uint32_t houseCode) {
  if (houseCode == 0) return "";
  uint32_t kind = houseCode & 0xFF;
  std::string number = std::to_string(houseCode >> 8);
  switch (kind) {
    case 0: return number;
    case 1: return "ОБЩ. " + number;
    case 2: return "МОД. " + number;
    case 3: return kRoadHouseLabel;
    default: return number + static_cast<char>(kind);
  }
}

bool ReadTownData(const std::string& folder, TownData& town, std::string& error) {
  town = TownData();
  std::vector<Line> lines;

  if (!ReadLines(folder, kStreetTypesFile, 2, lines, error)) return false;
  for (const Line& line : lines) {
    StreetTypeRow row;
    row.where = line.where;
    if (!Number(line, 0, 0xFFFF, "street type id", row.id, error)) return false;
    row.text = line.columns[1];
    town.streetTypes.push_back(row);
  }

  lines.clear();
  if (!ReadLines(folder, kStreetsFile, 3, lines, error)) return false;
  for (const Line& line : lines) {
    StreetRow row;
    row.where = line.where;
    if (!Number(line, 0, 0xFFFF, "street id", row.id, error) ||
        !Number(line, 1, 0xFFFF, "street type id", row.typeId, error)) {
      return false;
    }
    row.name = line.columns[2];
    town.streets.push_back(row);
  }

  lines.clear();
  if (!ReadLines(folder, kOrganisationsFile, 5, lines, error)) return false;
  for (const Line& line : lines) {
    OrganisationRow row;
    row.where = line.where;
    if (!Number(line, 0, 0xFFFF, "organisation id", row.id, error)) return false;
    row.name = line.columns[1];
    if (!Address(line, 2, row.address, error)) return false;
    town.organisations.push_back(row);
  }

  lines.clear();
  if (!ReadLines(folder, kDepartmentsFile, 2, lines, error)) return false;
  for (const Line& line : lines) {
    DepartmentRow row;
    row.where = line.where;
    if (!Number(line, 0, 0xFFFF, "department id", row.id, error)) return false;
    row.name = line.columns[1];
    town.departments.push_back(row);
  }

  lines.clear();
  if (!ReadLines(folder, kLinesFile, 3, lines, error)) return false;
  for (const Line& line : lines) {
    LineRow row;
    row.where = line.where;
    if (!Number(line, 0, kMaxPhone, "phone", row.phone, error) ||
        !Number(line, 1, 0xFFFF, "organisation id", row.organisationId, error) ||
        !Number(line, 2, 0xFFFF, "department id", row.departmentId, error)) {
      return false;
    }
    town.lines.push_back(row);
  }

  lines.clear();
  if (!ReadLines(folder, kResidentsFile, 6, lines, error)) return false;
  for (const Line& line : lines) {
    ResidentRow row;
    row.where = line.where;
    if (!Number(line, 0, kMaxPhone, "phone", row.phone, error)) return false;
    row.surname = line.columns[1];
    if (!ParseInitials(line.columns[2], row.initials)) {
      return Fail(line.where, "initials \"" + cp1251::ToUtf8(line.columns[2]) +
                                  "\" are not initials (up to three letters, each may be followed by a dot)", error);
    }
    if (!Address(line, 3, row.address, error)) return false;
    town.residents.push_back(row);
  }
  return true;
}
