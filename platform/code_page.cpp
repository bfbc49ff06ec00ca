/*
 * Converts between single bytes of code page 1251 and Unicode code points, and between code points
 * and UTF-8. CodePoint and ByteOf are inverses over the assigned bytes: the ASCII half and the run
 * 0xC0 .. 0xFF map by arithmetic, and only the 64 bytes between them go through the table, which
 * ByteOf searches linearly. EncodeUtf8 writes at most three bytes and AppendUtf8 builds on it.
 * ReadUtf8 decodes one sequence of up to four bytes and reports bad input through a flag instead
 * of failing.
 */
#include "platform/code_page.h"

namespace code_page {

namespace {

// Unicode code points of bytes 0x80 .. 0xBF of code page 1251 (0x98 has
// none); 0xC0 .. 0xFF are U+0410 .. U+044F in order, 0x00 .. 0x7F ASCII.
constexpr uint16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr uint32_t kNoCharacter = 0xFFFD;

}  // namespace

uint32_t CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  // One contiguous run: byte 0xC5 gives 0x0410 + 5 = U+0415.
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

bool ByteOf(uint32_t code, unsigned char& byte) {
  if (code < 0x80) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  // The inverse of the run in CodePoint: U+0415 gives 0xC0 + 5 = 0xC5.
  if (code >= 0x0410 && code <= 0x044F) {
    byte = static_cast<unsigned char>(0xC0 + (code - 0x0410));
    return true;
  }
  for (int i = 0; i < 64; ++i) {
    // The table's U+FFFD entry is skipped, so ByteOf(0xFFFD) fails instead of returning 0x98.
    if (kHighHalf[i] == code && code != kNoCharacter) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

size_t EncodeUtf8(uint32_t code, char out[kMaxUtf8Length]) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  // Only codes below U+10000 fit in three bytes: U+0800 gives E0 A0 80.
  out[0] = static_cast<char>(0xE0 | (code >> 12));
  out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

void AppendUtf8(std::string& out, uint32_t code) {
  char bytes[kMaxUtf8Length];
  out.append(bytes, EncodeUtf8(code, bytes));
}

size_t ReadUtf8(const unsigned char* p, const unsigned char* end, uint32_t& code, bool& valid) {
  code = *p;
  size_t continuation;
  if (code < 0x80) {
    continuation = 0;
  } else if ((code & 0xE0) == 0xC0) {
    code &= 0x1F;
    continuation = 1;
  } else if ((code & 0xF0) == 0xE0) {
    code &= 0x0F;
    continuation = 2;
  } else if ((code & 0xF8) == 0xF0) {
    code &= 0x07;
    continuation = 3;
  } else {
    valid = false;
    return 1;
  }
  size_t length = 1;
  // length counts the lead byte, so a complete sequence returns continuation + 1.
  for (; length <= continuation; ++length) {
    // The return value counts the lead byte and the good continuation bytes before the fault, so
    // the caller resumes at the offending byte: C3 41 returns 1, and 41 is read next.
    if (p + length >= end || (p[length] & 0xC0) != 0x80) {
      valid = false;
      return length;
    }
    code = (code << 6) | (p[length] & 0x3F);
  }
  // A character written with more bytes than it needs (C0 89 for a tab), a
  // surrogate half or a code beyond U+10FFFF is no character of UTF-8.
  constexpr uint32_t kSmallestOfLength[4] = {0, 0x80, 0x800, 0x10000};
  valid = code >= kSmallestOfLength[continuation] && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
  return length;
}

}  // namespace code_page
