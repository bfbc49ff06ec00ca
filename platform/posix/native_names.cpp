/*
 * Converts paths between the program's single-byte code page and UTF-8. NativePath maps each byte
 * through code_page::CodePoint and encodes it, turning backslashes into '/'. ProgramPath decodes
 * UTF-8 and maps each code point back to one byte.
 */
#include "platform/posix/native_names.h"

#include <cstdint>
#include <cstring>

#include "platform/code_page.h"

namespace platform {

namespace {

constexpr char kUnmappable = '?';

}  // namespace

std::string NativePath(const char* path) {
  std::string out;
  for (const char* p = path; *p != '\0'; ++p) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    if (byte == '\\') {
      out += '/';
    } else {
      code_page::AppendUtf8(out, code_page::CodePoint(byte));
    }
  }
  return out;
}

std::string ProgramPath(const char* native) {
  std::string out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(native);
  const unsigned char* end = p + std::strlen(native);
  while (p < end) {
    uint32_t code;
    bool valid;
    p += code_page::ReadUtf8(p, end, code, valid);
    unsigned char byte;
    // An invalid sequence and a code point with no byte in the code page each yield a single '?'.
    out += valid && code_page::ByteOf(code, byte) ? static_cast<char>(byte) : kUnmappable;
  }
  return out;
}

}  // namespace platform
