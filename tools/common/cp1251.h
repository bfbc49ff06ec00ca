// Conversion between UTF-8 (the tools' console and source data) and code
// page 1251 (every text of the program and its members).
#pragma once

#include <string>

namespace cp1251 {

// Converts UTF-8 to code page 1251. Returns false, and leaves `out` holding
// what was converted so far, when the input is not UTF-8 or holds a
// character that code page 1251 cannot represent.
bool FromUtf8(const std::string& utf8, std::string& out);

// Converts code page 1251 to UTF-8; every byte has a character (the
// unassigned 0x98 becomes U+FFFD).
std::string ToUtf8(const std::string& text);

// Upper case as the search dialog's edit fields make it: Latin a-z,
// Cyrillic а-я (0xE0-0xFF) to А-Я (0xC0-0xDF), ё to Ё, and the other
// lower-case letters of the code page to their capitals.
std::string ToUpper(const std::string& text);

// True for the letters of the code page, of either case: the bytes that
// ToUpper changes and the capitals it makes.
bool IsLetter(unsigned char byte);

}  // namespace cp1251
