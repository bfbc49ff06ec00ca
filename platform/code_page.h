// Code page 1251, the program's one text encoding, and UTF-8 (file names
// on POSIX, the tools' console and source data), one character at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace code_page {

// The Unicode character of a byte of code page 1251 (the unassigned 0x98
// gives U+FFFD).
uint32_t CodePoint(unsigned char byte);

// The byte of code page 1251 for a Unicode character; false when the code
// page has none.
bool ByteOf(uint32_t code, unsigned char& byte);

// Writes a character below U+10000 as UTF-8 into `out` and returns the
// number of bytes (1 to 3).
constexpr size_t kMaxUtf8Length = 3;
size_t EncodeUtf8(uint32_t code, char out[kMaxUtf8Length]);

// Appends a character below U+10000 as UTF-8.
void AppendUtf8(std::string& out, uint32_t code);

// Reads one UTF-8 sequence of up to 4 bytes from [p, end) into `code` and
// returns the bytes read: the whole sequence with `valid` set, or, when the
// lead byte or a continuation byte is wrong or missing, the bytes before the
// fault (at least 1) with `valid` cleared. An overlong form, a surrogate
// half or a code above U+10FFFF is read whole with `valid` cleared. `p` must
// be below `end`.
size_t ReadUtf8(const unsigned char* p, const unsigned char* end, uint32_t& code, bool& valid);

}  // namespace code_page
