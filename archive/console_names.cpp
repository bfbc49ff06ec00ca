/*
 * Turns code page 1251 names into console text. LayOutNameField fits a name into the fixed-width
 * field and FormatNameField then moves that field's Cyrillic bytes to their code page 866 places.
 * WriteConsoleName writes a whole name byte by byte: control bytes are escaped, and every other
 * byte is either mapped to code page 866 or encoded as UTF-8.
 */
#include "archive/console_names.h"

#include <cstdint>
#include <cstring>

#include "platform/code_page.h"

namespace {

// Code page 1251 Cyrillic letters to their code page 866 places.
char ToCodePage866(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // For example, 0xC0 becomes 0x80 and 0xF0 becomes 0xE0; bytes below 0xC0 are left as they are.
  if (u >= 0xC0 && u <= 0xEF) return static_cast<char>(u - 0x40);  // А..Я, а..п
  if (u >= 0xF0) return static_cast<char>(u - 0x10);                // р..я
  return c;
}

bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

void LayOutNameField(char field[kNameFieldColumns + 1], const char* name) {
  // Names are at most 65535 bytes long (the table's 16-bit length).
  const uint16_t length = static_cast<uint16_t>(std::strlen(name));
  constexpr char kEllipsis[] = "...";
  // The three dots leave 47 columns for the end of the name.
  constexpr size_t kTailColumns = kNameFieldColumns - (sizeof kEllipsis - 1);
  if (length <= kNameFieldColumns) {
    std::memset(field, ' ', kNameFieldColumns);
    // The blanks set above stay after a shorter name.
    std::memcpy(field, name, length);
  } else {
    std::memcpy(field, kEllipsis, sizeof kEllipsis - 1);
    // For a 60-byte name the copy starts at byte 13, so the field holds "..." and then bytes 13 to
    // 59.
    std::memcpy(field + sizeof kEllipsis - 1, name + length - kTailColumns, kTailColumns);
  }
  field[kNameFieldColumns] = '\0';
}

void FormatNameField(char field[kNameFieldColumns + 1], const char* name) {
  LayOutNameField(field, name);
  for (size_t i = 0; i < kNameFieldColumns; ++i) field[i] = ToCodePage866(field[i]);
}

void WriteConsoleName(FILE* stream, const char* name, ConsoleEncoding encoding) {
  for (const char* p = name; *p != '\0'; ++p) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    if (IsControlByte(byte)) {
      std::fprintf(stream, "\\x%02X", byte);
    } else if (encoding == ConsoleEncoding::kCodePage866) {
      std::fputc(ToCodePage866(*p), stream);
    } else {
      char utf8[code_page::kMaxUtf8Length];
      std::fwrite(utf8, 1, code_page::EncodeUtf8(code_page::CodePoint(byte), utf8), stream);
    }
  }
}
