// The address text: every building kind, the flat, and the "???" cases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "directory/compose_address.h"
#include "directory/directory_tables.h"
#include "directory/text_builder.h"
#include "tests/directory/test_support.h"

namespace {

struct AddressCase {
  uint16_t street;
  uint16_t house;
  uint16_t flat;
  const char* text;
};

class ComposeAddressTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::LoadTown(test_support::SmallTown(), members_); }
  test_support::TownMembers members_;
};

TEST_F(ComposeAddressTest, FollowsTheTable) {
  // House codes keep the number in the high byte and the kind in the low byte. For example, 0x0F00
  // gives Д. 15, 0x0301 ОБЩ. 3, 0x0402 МОД. 4 and 0x0003 ДОРЖН. Low bytes 0xC0 and 0x04 follow the
  // street name with no separator. House 0 drops both the house and the flat, and flats 0 and
  // 0xFFFF print nothing.
  const AddressCase cases[] = {
      {10, 0x0F00, 0xFFFF, "УЛ., ЛЕНИНА, Д. 15"},
      {10, 0x0F00, 7, "УЛ., ЛЕНИНА, Д. 15, КВ. 7"},
      {10, 0x0F00, 0, "УЛ., ЛЕНИНА, Д. 15"},
      {10, 0x0F00, 1, "УЛ., ЛЕНИНА, Д. 15, КВ. 1"},
      {11, 0x0301, 0, "ПР., МИРА, ОБЩ. 3"},
      {11, 0x0402, 12, "ПР., МИРА, МОД. 4, КВ. 12"},
      {11, 0x0003, 0, "ПР., МИРА, ДОРЖН. "},
      {11, 0x0503, 9, "ПР., МИРА, ДОРЖН. , КВ. 9"},
      {10, 0x0FC0, 0, "УЛ., ЛЕНИНА15А"},
      {10, 0xFF04, 0, "УЛ., ЛЕНИНА255\x04"},
      {10, 0, 7, "УЛ., ЛЕНИНА"},
      {99, 0, 0, "???, ???"},
      {99, 0x0200, 3, "???, ???, Д. 2, КВ. 3"},
      {12, 0x0100, 0, "???, САДОВАЯ, Д. 1"},
      {10, 0x0100, 65535, "УЛ., ЛЕНИНА, Д. 1"},
      {10, 0x0100, 65534, "УЛ., ЛЕНИНА, Д. 1, КВ. 65534"},
  };
  for (const AddressCase& c : cases) {
    char buffer[kTextBufferSize];
    EXPECT_EQ(std::string(ComposeAddress(c.street, c.house, c.flat, buffer, sizeof(buffer))), c.text)
        << c.street << " " << c.house << " " << c.flat;
  }
}

TEST_F(ComposeAddressTest, FallbackTypeNamesStreetsThatDoNotExist) {
  TownData town = test_support::SmallTown();
  town.streetTypes.push_back({FallbackStreetType, "НЕТ", ""});
  test_support::LoadTown(town, members_);
  char buffer[kTextBufferSize];
  EXPECT_STREQ(ComposeAddress(99, 0x0200, 0, buffer, sizeof(buffer)), "НЕТ, ???, Д. 2");
}

TEST_F(ComposeAddressTest, CutsTextsThatDoNotFitTheBuffer) {
  TownData town = test_support::SmallTown();
  town.streets.push_back({20, 1, std::string(250, 'X'), ""});
  test_support::LoadTown(town, members_);
  char buffer[kTextBufferSize + 8];
  // The buffer is longer than the size passed and is filled with '#', so any byte written past
  // kTextBufferSize shows.
  std::memset(buffer, '#', sizeof(buffer));
  ComposeAddress(20, 0x0F00, 7, buffer, kTextBufferSize);
  std::string expected = "УЛ., " + std::string(250, 'X');
  // The text is cut to the buffer less its terminator, and the flat part is lost with it.
  expected.resize(kTextBufferSize - 1);
  EXPECT_EQ(std::string(buffer), expected);
  EXPECT_EQ(buffer[kTextBufferSize], '#');  // nothing written past the buffer

  char tiny[4];
  // A four-byte buffer still gets a terminated, cut prefix.
  EXPECT_STREQ(ComposeAddress(10, 0x0F00, 7, tiny, sizeof(tiny)), "УЛ.");
}

TEST(TextBuilder, CutsAndTerminates) {
  char buffer[6];
  TextBuilder text(buffer, sizeof(buffer));
  text.Append("ABC");
  // Only two digits of the number fit in the six-byte buffer beside ABC and the terminator; after
  // that, appends change nothing.
  text.AppendNumber(4294967295u);
  EXPECT_STREQ(buffer, "ABC42");
  EXPECT_EQ(text.Length(), 5u);
  text.AppendChar('Z');
  EXPECT_STREQ(buffer, "ABC42");
}

}  // namespace
