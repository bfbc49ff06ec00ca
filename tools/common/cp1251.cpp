#include "tools/common/cp1251.h"

#include <cstdint>

namespace cp1251 {

namespace {

// Unicode code points of bytes 0x80 .. 0xBF; 0xC0 .. 0xFF are U+0410 ..
// U+044F in order, and 0x00 .. 0x7F are ASCII.
constexpr uint16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

uint32_t CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

bool ByteOf(uint32_t code, unsigned char& byte) {
  if (code < 0x80) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  if (code >= 0x0410 && code <= 0x044F) {
    byte = static_cast<unsigned char>(0xC0 + (code - 0x0410));
    return true;
  }
  for (int i = 0; i < 64; ++i) {
    if (kHighHalf[i] == code && code != 0xFFFD) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

bool FromUtf8(const std::string& utf8, std::string& out) {
  out.clear();
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    uint32_t code;
    size_t extra;
    if (lead < 0x80) {
      code = lead;
      extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      extra = 2;
    } else {
      return false;
    }
    if (i + extra >= utf8.size() && extra != 0) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    unsigned char byte;
    if (!ByteOf(code, byte)) return false;
    out += static_cast<char>(byte);
    i += extra + 1;
  }
  return true;
}

std::string ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char byte : text) AppendUtf8(out, CodePoint(byte));
  return out;
}

std::string ToUpper(const std::string& text) {
  std::string out(text);
  for (char& c : out) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') b -= 0x20;
    else if (b >= 0xE0) b -= 0x20;            // а-я
    else if (b == 0xB8) b = 0xA8;             // ё
    else if (b == 0x83) b = 0x81;             // ѓ
    else if (b == 0x90) b = 0x80;             // ђ
    else if (b >= 0x9A && b <= 0x9F) b -= 0x10;  // љ њ ќ ћ џ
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

}  // namespace cp1251
