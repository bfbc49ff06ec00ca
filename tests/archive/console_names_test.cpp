// Stored names reach a console as text only: control bytes escaped, the
// rest in the console's encoding.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/archive/archive_test_support.h"

namespace {

using namespace archive_test;

// Writes the name into an empty temporary file, takes the byte count from ftell and reads the
// bytes back, so the exact output bytes are compared.
std::string Written(const char* name, ConsoleEncoding encoding) {
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return "";
  WriteConsoleName(file, name, encoding);
  std::string text(static_cast<size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  // Empty output skips fread, which would have no room to read into.
  if (!text.empty()) {
    EXPECT_EQ(std::fread(&text[0], text.size(), 1, file), 1u);
  }
  std::fclose(file);
  return text;
}

// Each case is checked in both encodings: ASCII letters, spaces and backslashes pass unchanged,
// bytes below 0x20 and 0x7F become \x and two uppercase hex digits (carriage return gives \x0D),
// and bytes above 0x7F are recoded rather than escaped.
TEST(ConsoleNames, ControlBytesAreEscapedInEveryEncoding) {
  struct Case {
    const char* name;
    std::string utf8, cp866;
  } cases[] = {
      {"plain.txt", "plain.txt", "plain.txt"},
      {"a\\b c", "a\\b c", "a\\b c"},
      {"\x1B[2Jgone", "\\x1B[2Jgone", "\\x1B[2Jgone"},
      {"bell\x07\r\n\x7F\x01", "bell\\x07\\x0D\\x0A\\x7F\\x01", "bell\\x07\\x0D\\x0A\\x7F\\x01"},
      // А, я, Ё in code page 1251.
      {"\xC0\xFF\xA8", u8"Ая\u0401", "\x80\xEF\xA8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(c.name, ConsoleEncoding::kUtf8), c.utf8) << c.name;
    EXPECT_EQ(Written(c.name, ConsoleEncoding::kCodePage866), c.cp866) << c.name;
  }
}

TEST(ConsoleNames, TheProgressTextShowsNamesEscaped) {
  const std::string folder = scratch::Fresh("console-names");
  const std::string archive = scratch::Join(folder, "names.vmo");
  // The stored name holds an escape byte, a BEL byte and the code page 1251 byte 0xC0, so one name
  // exercises both escaping and recoding.
  Save(archive, Build({Single(Member("\x1B]0;title\x07\xC0.txt", "x"))}));
  std::string console;
  // Test mode with an empty directory: the progress line is printed although nothing is written.
  ASSERT_FALSE(Extract(archive, "", {"*"}, false, true, &console).exited);
  // The same 0xC0 byte that the first test maps to 0x80 in code page 866, or to its UTF-8 form,
  // depending on kProgressEncoding.
  const std::string letter = kProgressEncoding == ConsoleEncoding::kUtf8 ? std::string(u8"А") : "\x80";
  EXPECT_NE(console.find("\r -> \\x1B]0;title\\x07" + letter + ".txt "), std::string::npos) << console;
  // No raw escape byte may appear anywhere in the captured output, not only in the progress line.
  EXPECT_EQ(console.find('\x1B'), std::string::npos);
}

}  // namespace
