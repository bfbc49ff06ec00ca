// The member writer: members sorted by phone that read back into the same
// tables, the source file parser, and every refusal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "directory/directory_tables.h"
#include "tests/directory/test_support.h"
#include "tools/writer/member_writer.h"
#include "tools/writer/town_data.h"

namespace {

using test_support::Address;
using test_support::Line;
using test_support::Resident;

TownData ValidTown() {
  TownData town = test_support::SmallTown();
  town.residents = {Resident(500, "Б", "ИО", Address(10, 0x0100, 1)), Resident(7, "А", "ИО", Address(11, 0, 0)),
                    Resident(500, "В", "И", Address(10, 0x0200, 2))};
  town.organisations = {{3, "О", Address(11, 0x0301, 4), ""}};
  town.departments = {{2, "Д", ""}};
  // The two lines carry the smallest and the largest five-digit phones.
  town.lines = {Line(99999, 3, 2), Line(0, 3, 2)};
  return town;
}

TEST(MemberWriter, SortsByPhoneKeepingTheOrderOfSharedNumbers) {
  test_support::TownMembers members;
  test_support::LoadTown(ValidTown(), members);
  // Residents phoned 500, 7 and 500 come back as 7 first, then the two 500s in source order, Б
  // before В.
  ASSERT_EQ(directoryTables.residentialCount, 3);
  EXPECT_EQ(directoryTables.residential[0].phone, 7u);
  // A stored name is the surname, the \x01 separator, then the initials.
  EXPECT_STREQ(directoryTables.residential[1].name, "Б\x01ИО");
  EXPECT_STREQ(directoryTables.residential[2].name, "В\x01И");
  EXPECT_EQ(directoryTables.residential[2].houseCode, 0x0200);
  EXPECT_EQ(directoryTables.residential[2].phone, 500u);
  ASSERT_EQ(directoryTables.entryCount, 2);
  EXPECT_EQ(directoryTables.entries[0].phone, 0u);
  EXPECT_EQ(directoryTables.entries[1].phone, 99999u);
  EXPECT_EQ(FindOrganisation(3)->houseCode, 0x0301);
  EXPECT_STREQ(FindDepartment(2), "Д");
}

TEST(MemberWriter, WritesTheWorkedPhoneCountList) {
  TownData town = test_support::SmallTown();
  town.residents = {Resident(2, "A", "B", Address(10, 0, 0)), Resident(2, "C", "D", Address(10, 0, 0)),
                    Resident(3, "E", "F", Address(10, 0, 0))};
  MemberBytes bytes;
  std::string error;
  ASSERT_TRUE(WriteResidential(town, bytes, error)) << error;
  // The first two bytes are the count 3, low byte first. Then comes the list: zero for phones 0
  // and 1, two for phone 2, one for phone 3.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), (std::vector<uint8_t>{3, 0, 0, 0, 2, 1}));
}

struct RefusalCase {
  const char* what;
  void (*spoil)(TownData& town);
  const char* message;  // part of the error
};

TEST(MemberWriter, RefusesDataTheTablesCannotHold) {
  const RefusalCase cases[] = {
      {"six-digit phone", [](TownData& t) { t.residents[0].phone = 100000; }, "more than five digits"},
      {"six-digit line", [](TownData& t) { t.lines[0].phone = 123456; }, "more than five digits"},
      {"no initials", [](TownData& t) { t.residents[1].initials = ""; }, "without initials"},
      {"no surname", [](TownData& t) { t.residents[1].surname = ""; }, "without a surname"},
      {"separator in a name", [](TownData& t) { t.residents[1].surname = "A\x01" "B"; }, "separator"},
      {"name too long", [](TownData& t) { t.residents[0].surname = std::string(253, 'X'); }, "longer than 255"},
      {"street id", [](TownData& t) { t.streets[0].id = 4096; }, "street id 4096"},
      {"street type id", [](TownData& t) { t.streets[0].typeId = 1024; }, "street type id 1024"},
      {"type id", [](TownData& t) { t.streetTypes[0].id = 1024; }, "street type id 1024"},
      {"resident street", [](TownData& t) { t.residents[0].address.streetId = 5000; }, "street id 5000"},
      {"organisation id", [](TownData& t) { t.organisations[0].id = 2048; }, "organisation id 2048"},
      {"line of a missing organisation", [](TownData& t) { t.lines[0].organisationId = 4; }, "does not exist"},
      {"department id", [](TownData& t) { t.departments[0].id = 8192; }, "department id 8192"},
      {"line department id", [](TownData& t) { t.lines[0].departmentId = 9000; }, "department id 9000"},
      {"too many residents", [](TownData& t) { t.residents.resize(32769, t.residents[0]); }, "more than 32768"},
      {"too many lines", [](TownData& t) { t.lines.resize(8193, t.lines[0]); }, "more than 8192"},
      {"256 sharing a phone", [](TownData& t) { t.residents.assign(256, t.residents[0]); }, "more than 255"},
      {"too many streets", [](TownData& t) { t.streets.resize(4097, t.streets[0]); }, "more than 4096"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    TownData town = ValidTown();
    // Each resident gets a source position, as ReadTownData would give it.
    for (auto& r : town.residents) r.where = "residents.txt:9";
    c.spoil(town);
    MemberBytes streets, organisations, residential;
    std::string error;
    // The writers stop at the first refusal, and its error must name the fault of the case.
    bool written = WriteStreetDictionary(town, streets, error) && WriteOrganisations(town, organisations, error) &&
                   WriteResidential(town, residential, error);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // 255 sharing one phone still fit one count byte.
  TownData town = ValidTown();
  // 255 residents sharing one phone still fit one count byte.
  town.residents.assign(255, town.residents[0]);
  MemberBytes bytes;
  std::string error;
  EXPECT_TRUE(WriteResidential(town, bytes, error)) << error;
}

struct HouseCase {
  const char* text;
  bool valid;
  uint32_t code;
};

TEST(TownData, ParsesHouses) {
  const HouseCase cases[] = {
      {"", true, 0},           {"15", true, 0x0F00},     {"Д. 15", true, 0x0F00}, {"15А", true, 0x0FC0},
      {"ОБЩ. 3", true, 0x0301}, {"МОД. 2", true, 0x0202}, {"ДОРЖН.", true, 0x0003}, {"255", true, 0xFF00},
      {"256", false, 0},       {"0", false, 0},          {"Д. 0", false, 0},      {"15АБ", false, 0},
      {"А", false, 0},         {"15 А", false, 0},       {"ОБЩ.", false, 0},      {"ОБЩ. 0", true, 0x0001},
  };
  for (const HouseCase& c : cases) {
    // 0xDEAD must be replaced on success; what a failed parse leaves is not checked.
    uint32_t code = 0xDEAD;
    EXPECT_EQ(ParseHouse(c.text, code), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(code, c.code) << c.text;
    }
  }
  EXPECT_EQ(HouseText(0x0FC0), "15А");
  EXPECT_EQ(HouseText(0x0003), "ДОРЖН.");
  EXPECT_EQ(HouseText(0x0301), "ОБЩ. 3");
}

// The records of a source file: its lines that are neither empty nor
// comments.
size_t RecordLines(const std::string& path) {
  std::ifstream file(path);
  size_t records = 0;
  for (std::string line; std::getline(file, line);) {
    // Any line not empty and not starting with '#' counts as a record, including one of blanks.
    if (!line.empty() && line[0] != '#') ++records;
  }
  return records;
}

TEST(TownData, ReadsTheCommittedTown) {
  const std::string folder = std::string(ZORVIK_SOURCE_DIR) + "/data/town";
  TownData town;
  std::string error;
  // The committed town data must parse without error.
  ASSERT_TRUE(ReadTownData(folder, town, error)) << error;
  // One record per record line of each file, within the tables' capacities.
  EXPECT_EQ(town.residents.size(), RecordLines(folder + "/residents.txt"));
  EXPECT_EQ(town.lines.size(), RecordLines(folder + "/lines.txt"));
  EXPECT_EQ(town.organisations.size(), RecordLines(folder + "/organisations.txt"));
  EXPECT_EQ(town.streets.size(), RecordLines(folder + "/streets.txt"));
  EXPECT_GT(town.residents.size(), 0u);
  EXPECT_LE(town.residents.size(), size_t(kResidentialCapacity));
  EXPECT_GT(town.lines.size(), 0u);
  EXPECT_LE(town.lines.size(), size_t(kEntryCapacity));
  EXPECT_GT(town.organisations.size(), 0u);
  EXPECT_LE(town.organisations.size(), size_t(kOrganisationCapacity));
  EXPECT_GT(town.streets.size(), 0u);
  EXPECT_LE(town.streets.size(), size_t(kStreetCapacity));
  EXPECT_EQ(town.residents[0].surname, "ЗОРВИКОВ");
  EXPECT_EQ(town.residents[0].initials, "АП");  // dots dropped
  EXPECT_EQ(town.residents[0].where, "residents.txt:6");
  bool informationLine = false;
  for (const LineRow& line : town.lines) informationLine |= line.phone == 23456;
  EXPECT_TRUE(informationLine);

  test_support::TownMembers members;
  // The committed town must also pass the writers and build tables of the same sizes.
  test_support::LoadTown(town, members);
  EXPECT_EQ(size_t(directoryTables.residentialCount), town.residents.size());
  EXPECT_EQ(size_t(directoryTables.entryCount), town.lines.size());
}

}  // namespace
