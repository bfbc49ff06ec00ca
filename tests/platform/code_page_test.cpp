// The code page 1251 converter (platform/code_page.h) and the tools' UTF-8
// side of it (tools/common/cp1251.h).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/code_page.h"
#include "platform/platform.h"
#include "tools/common/cp1251.h"

namespace {

TEST(Cp1251, RoundTripsRussianText) {
  std::string bytes;
  ASSERT_TRUE(cp1251::FromUtf8(u8"Зорвик ёЁ №", bytes));
  EXPECT_EQ(bytes, "\xC7\xEE\xF0\xE2\xE8\xEA \xB8\xA8 \xB9");
  EXPECT_EQ(cp1251::ToUtf8(bytes), u8"Зорвик ёЁ №");
}

TEST(Cp1251, RejectsWhatTheCodePageCannotHold) {
  std::string bytes;
  EXPECT_FALSE(cp1251::FromUtf8("\xE6\x97\xA5", bytes));
  EXPECT_FALSE(cp1251::FromUtf8("\xC3", bytes));  // cut sequence
}

TEST(Cp1251, ReadsOneUtf8SequenceOrStopsAtItsFault) {
  struct Case {
    const char* bytes;
    size_t length;
    bool valid;
    uint32_t code;  // when valid
  } cases[] = {
      {"A", 1, true, 0x41},          {"\xD0\x97", 2, true, 0x0417},  {"\xE2\x84\x96", 3, true, 0x2116},
      {"\xF0\x9F\x98\x80", 4, true, 0x1F600}, {"\x80", 1, false, 0}, {"\xFF", 1, false, 0},
      {"\xE2\x84", 2, false, 0},    {"\xE2" "A", 1, false, 0},
      // Overlong forms, a surrogate half and a code beyond U+10FFFF.
      {"\xC0\x89", 2, false, 0},    {"\xE0\x80\xAF", 3, false, 0}, {"\xF0\x80\x80\x80", 4, false, 0},
      {"\xED\xA0\x80", 3, false, 0}, {"\xF4\x90\x80\x80", 4, false, 0},
  };
  for (const Case& c : cases) {
    const auto* p = reinterpret_cast<const unsigned char*>(c.bytes);
    uint32_t code = 0;
    bool valid = !c.valid;
    EXPECT_EQ(code_page::ReadUtf8(p, p + std::strlen(c.bytes), code, valid), c.length) << c.bytes;
    EXPECT_EQ(valid, c.valid) << c.bytes;
    if (c.valid) {
      EXPECT_EQ(code, c.code) << c.bytes;
    }
  }
}

TEST(Cp1251, UpperCasesLatinAndCyrillic) {
  std::string bytes;
  ASSERT_TRUE(cp1251::FromUtf8(u8"иванов и.о. ёж abc", bytes));
  std::string upper;
  ASSERT_TRUE(cp1251::FromUtf8(u8"ИВАНОВ И.О. ЁЖ ABC", upper));
  EXPECT_EQ(cp1251::ToUpper(bytes), upper);
  // Only letters change: the quotation marks ‹ (0x8B) and › (0x9B) stay.
  EXPECT_EQ(cp1251::ToUpper("\x8B\x9B\x9A\x9F"), "\x8B\x9B\x8A\x8F");
}

}  // namespace

namespace {

TEST(Cp1251, PlainLiteralsAreCodePage1251) {
  // The build turns every ordinary string literal into code page 1251.
  EXPECT_STREQ("Ошибка", "\xCE\xF8\xE8\xE1\xEA\xE0");
}

}  // namespace
