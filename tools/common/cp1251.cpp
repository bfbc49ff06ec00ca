/*
 * Converts between UTF-8 and code page 1251 one character at a time through code_page's mappings,
 * and defines the page's case mapping. FromUtf8 stops at the first invalid sequence or character
 * the page lacks, while ToUtf8 widens every byte. IsLetter derives its table from ToUpper, so the
 * two always agree.
 */
#include "tools/common/cp1251.h"

#include <array>
#include <cstdint>

#include "platform/code_page.h"

namespace cp1251 {

bool FromUtf8(const std::string& utf8, std::string& out) {
  out.clear();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* end = p + utf8.size();
  while (p < end) {
    uint32_t code;
    bool valid;
    // ReadUtf8 returns the number of bytes consumed, and `valid` flags a bad sequence, which ends
    // the conversion with false.
    p += code_page::ReadUtf8(p, end, code, valid);
    unsigned char byte;
    if (!valid || !code_page::ByteOf(code, byte)) return false;
    out += static_cast<char>(byte);
  }
  return true;
}

std::string ToUtf8(const std::string& text) {
  std::string out;
  // Each Cyrillic byte becomes two UTF-8 bytes, so twice the size usually suffices; bytes that
  // need three UTF-8 bytes only make the string grow further.
  out.reserve(text.size() * 2);
  for (unsigned char byte : text) code_page::AppendUtf8(out, code_page::CodePoint(byte));
  return out;
}

std::string ToUpper(const std::string& text) {
  std::string out(text);
  for (char& c : out) {
    unsigned char b = static_cast<unsigned char>(c);
    // Latin is checked first. After that, any byte from 0xE0 up is a lower-case Cyrillic letter:
    // 0xE0 (а) becomes 0xC0 (А).
    if (b >= 'a' && b <= 'z') b -= 0x20;
    else if (b >= 0xE0) b -= 0x20;            // а-я
    else if (b == 0xB8) b = 0xA8;             // ё
    else if (b == 0x83) b = 0x81;             // ѓ
    else if (b == 0x90) b = 0x80;             // ђ
    else if (b == 0x9A || (b >= 0x9C && b <= 0x9F)) b -= 0x10;  // љ њ ќ ћ џ (0x9B is ›, no letter)
    else if (b == 0xA2) b = 0xA1;             // ў
    else if (b == 0xB3) b = 0xB2;             // і
    else if (b == 0xB4) b = 0xA5;             // ґ
    else if (b == 0xBA) b = 0xAA;             // є
    else if (b == 0xBC) b = 0xA3;             // ј
    else if (b == 0xBE) b = 0xBD;             // ѕ
    else if (b == 0xBF) b = 0xAF;             // ї
    c = static_cast<char>(b);
  }
  return out;
}

bool IsLetter(unsigned char byte) {
  // The table is built once, on the first call. A byte counts as a letter when ToUpper changes it,
  // and so does the capital it maps to: 0x61 marks both 0x61 and 0x41, while a digit stays false.
  static const std::array<bool, 256> letters = [] {
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b) {
      const unsigned char upper = static_cast<unsigned char>(ToUpper(std::string(1, static_cast<char>(b)))[0]);
      if (upper != b) table[b] = table[upper] = true;
    }
    return table;
  }();
  return letters[byte];
}

}  // namespace cp1251
