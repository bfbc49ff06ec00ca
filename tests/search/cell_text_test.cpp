// The texts of the result list's cells.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/cell_text.h"
#include "search/columns.h"
#include "search/orderings.h"
#include "search/result_rows.h"
#include "search/search_query.h"
#include "directory/text_builder.h"
#include "tests/search/search_town.h"

namespace {

struct PhoneCase {
  uint32_t number;
  bool zeroPadded;
  const char* text;
};

// The number is read as five characters, right-aligned and padded with spaces or with zeros, and
// then split as one digit, dash, two digits, dash, two digits; 2345 unpadded reads " 2345" and
// gives " -23-45".
TEST(FormatPhone, ReadsFiveCharactersAsDashDigits) {
  const PhoneCase cases[] = {
      {23456, false, "2-34-56"}, {2345, false, " -23-45"}, {77, false, " -  -77"}, {0, false, " -  - 0"},
      {23456, true, "2-34-56"},  {2345, true, "0-23-45"},  {99, true, "0-00-99"},  {99999, true, "9-99-99"},
      {123456, true, "1-23-45"},  // six digits: only the first five are read
  };
  for (const PhoneCase& c : cases) {
    char text[kPhoneTextSize];
    EXPECT_STREQ(FormatPhone(c.number, c.zeroPadded, text), c.text) << c.number;
  }
}

struct NameCase {
  const char* stored;
  const char* shown;
};

// A stored name is the surname, byte 0x01, then the initials; the last initial is wrapped in dots
// and any before it are kept together, so "ИОВ" becomes "ИО.В.".
TEST(FormatResidentialName, PutsDotsAroundTheLastInitial) {
  const NameCase cases[] = {
      {"ИВАНОВ\x01ИИ", "ИВАНОВ И.И."},
      {"ИВАНОВ\x01ИОВ", "ИВАНОВ ИО.В."},
      {"ИВАНОВ\x01И", "ИВАНОВ .И."},
      {"ИВАНОВ\x01", "ИВАНОВ"},  // no initials: the surname alone
      {"ИВАНОВ", "ИВАНОВ"},
      {"\x01И", " .И."},
  };
  for (const NameCase& c : cases) {
    char text[kTextBufferSize];
    EXPECT_STREQ(FormatResidentialName(c.stored, text, sizeof(text)), c.shown);
  }
}

// A surname of 300 characters is longer than the buffer.
TEST(FormatResidentialName, CutsLongNamesAtTheBuffer) {
  std::string stored = std::string(300, 'X') + "\x01" + "AB";
  char text[kTextBufferSize + 4];
  // The '#' fill makes any write past the stated size visible.
  std::memset(text, '#', sizeof(text));
  FormatResidentialName(stored.c_str(), text, kTextBufferSize);
  // Only kTextBufferSize - 1 characters and the terminator are written.
  EXPECT_EQ(std::string(text), std::string(kTextBufferSize - 1, 'X'));
  // The byte just past the given size is still '#'.
  EXPECT_EQ(text[kTextBufferSize], '#');
}

// Each test loads the sample town into the shared directory tables before it fills the result
// rows.
class CellTextTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::LoadTown(search_town::Town(), members_); }

  // Every column's text of every row, from column 0.
  std::vector<std::vector<std::string>> Rows(int columns) {
    std::vector<std::vector<std::string>> rows;
    // Rows are read from the global result list in display order, so cell r follows
    // resultRows.rows[r].
    for (int r = 0; r < resultRows.count; ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < columns; ++c) {
        char text[kTextBufferSize];
        cells.push_back(CellText(r, c, text, sizeof(text)));
      }
      rows.push_back(cells);
    }
    return rows;
  }
  test_support::TownMembers members_;
};

TEST_F(CellTextTest, ResidentialRows) {
  directoryKind = DirectoryKind::Residential;
  // These are indexes into the residential table in display order, while the first column shows
  // the display position from 1.
  const uint16_t rows[] = {3, 2, 0, 4, 5, 6};
  std::copy(std::begin(rows), std::end(rows), resultRows.rows);
  resultRows.count = 6;
  using Row = std::vector<std::string>;
  EXPECT_EQ(Rows(kResidentialColumnCount), (std::vector<Row>{
      {"1", "2-34-56", "ИВАНОВ И.И.", "УЛ., ЛЕНИНА, Д. 15, КВ. 7"},
      {"2", " -23-45", "ИВАНОВА А.А.", "ПР., МИРА, ОБЩ. 3"},
      {"3", " -  -77", "ЖУКОВ Ё.Е.", "УЛ., ЛЕНИНА"},
      {"4", "2-34-56", "ПЕТРОВ ИО.В.", "???, ???, Д. 2"},
      {"5", "5-00-00", "SMITH J.J.", "ПР., МИРА, ДОРЖН. "},
      {"6", "5-00-00", "ЁЛКИН Б.Б.", "УЛ., ЛЕНИНА, Д. 1"},
  }));
  char text[kTextBufferSize];
  // Column 4 lies past the residential columns and gives an empty text.
  EXPECT_STREQ(CellText(0, 4, text, sizeof(text)), "");  // no such column
}

TEST_F(CellTextTest, OrganisationRows) {
  directoryKind = DirectoryKind::Organisations;
  directoryTables.entries[1].organisationId = 7;  // no such organisation
  const uint16_t rows[] = {0, 1, 2, 3};
  std::copy(std::begin(rows), std::end(rows), resultRows.rows);
  resultRows.count = 4;
  using Row = std::vector<std::string>;
  EXPECT_EQ(Rows(kOrganisationColumnCount), (std::vector<Row>{
      {"1", "0-00-99", "АПТЕКА", "ПРИЕМНАЯ", "ПР., МИРА, МОД. 4"},
      {"2", "0-12-34", "???", "БУХГАЛТЕРИЯ", "???"},
      {"3", "2-34-56", "ЗАВОД", "ПРИЕМНАЯ", "УЛ., ЛЕНИНА, Д. 1, КВ. 12"},
      {"4", "2-34-56", "ЗАВОД", "???", "УЛ., ЛЕНИНА, Д. 1, КВ. 12"},
  }));
}

TEST_F(CellTextTest, RowNumbersFollowTheDisplayAfterAnOrdering) {
  directoryKind = DirectoryKind::Residential;
  // The rows start reversed so the ordering has to move them.
  for (int i = 0; i < 7; ++i) resultRows.rows[i] = static_cast<uint16_t>(6 - i);
  resultRows.count = 7;
  OrderByPhone();
  auto rows = Rows(2);
  // After the ordering the first column still counts 1 to 7 down the display, and does not keep
  // each row's old number.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(rows[r][0], std::to_string(r + 1));
  EXPECT_EQ(rows[0][1], " -  -77");
}

}  // namespace
