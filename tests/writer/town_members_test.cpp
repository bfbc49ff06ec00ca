// The town's source data as zorvik-members reads it: one small fixture town
// (tests/writer/town/), spoiled one line at a time, must be refused with the
// file and line of the fault; what passes must come back from the members
// exactly, texts at the display's limit included.
//
// Every text here is UTF-8 (u8 literals): the files are UTF-8 and the
// messages are too; the members hold code page 1251.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "directory/build_tables.h"
#include "directory/compose_address.h"
#include "directory/directory_tables.h"
#include "directory/text_builder.h"
#include "search/cell_text.h"
#include "tools/common/cp1251.h"
#include "tools/writer/database_builder.h"

namespace fs = std::filesystem;

namespace {

// The fixture town under the source tree that each TownCopy copies.
const fs::path kFixture = fs::path(ZORVIK_SOURCE_DIR) / "tests" / "writer" / "town";

// Reads raw bytes so CR characters and UTF-8 text reach the reader unchanged; a file that cannot
// be opened gives an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Binary mode keeps the line ends written here from being translated.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Splits on LF only: a CR before the LF stays in the line, and a final LF yields no empty last
// line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Every line, the last one included, gets the terminator, so a rewritten file always ends with
// one.
std::string JoinLines(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// A private copy of the fixture town, removed with the object.
class TownCopy {
 public:
  TownCopy() {
    // The name joins a per-process counter and the object's address, so copies alive at the same
    // time in one run never share a folder.
    folder_ = fs::temp_directory_path() / ("zorvik-town-test-" + std::to_string(++count_) + "-" +
                                           std::to_string(reinterpret_cast<uintptr_t>(this)));
    // Clears any leftover folder of the same name before copying into it.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(kFixture)) fs::copy_file(entry.path(), folder_ / entry.path().filename());
  }
  ~TownCopy() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Line `number` (1-based) of `file` becomes `text`; 0 appends it.
  void SetLine(const char* file, size_t number, const std::string& text) {
    std::vector<std::string> lines = LinesOf(ReadText(folder_ / file));
    if (number == 0) {
      lines.push_back(text);
    } else {
      // at() throws for a line past the end, so a wrong line number in a case fails loudly instead
      // of writing outside the vector.
      lines.at(number - 1) = text;
    }
    // The file is always written back with LF ends, whatever ends it had before.
    WriteText(folder_ / file, JoinLines(lines, "\n"));
  }

  // The file with every line ended by `end` instead of LF.
  void SetLineEnds(const char* file, const char* end) {
    // Works on an LF file, because LinesOf splits on LF only, so SetLine has to come before this
    // and not after.
    WriteText(folder_ / file, JoinLines(LinesOf(ReadText(folder_ / file)), end));
  }

  std::string Folder() const { return folder_.string(); }

 private:
  static inline int count_ = 0;
  fs::path folder_;
};

// Reads the copy's folder into members; it returns false and fills error when a fault is found.
bool Build(const TownCopy& town, DatabaseMembers& members, std::string& error) {
  return MembersFromTown(town.Folder(), members, error);
}

// The members loaded into the program's tables.
void LoadTables(DatabaseMembers& members) {
  // The image points at the vector's own bytes, with the size cast to int32_t; nothing is copied
  // here.
  auto image = [](std::vector<uint8_t>& bytes) {
    MemberImage m;
    m.bytes = bytes.data();
    m.length = static_cast<int32_t>(bytes.size());
    return m;
  };
  BuildStreetTables(image(members.streetDictionary));
  BuildOrganisationTables(image(members.organisations));
  BuildResidentialTables(image(members.residential));
}

std::string Utf8(const char* cp1251Text) { return cp1251::ToUtf8(cp1251Text); }

// The address and name as the program shows them, in its own buffer size.
std::string ShownAddress(uint16_t street, uint16_t house, uint16_t flat) {
  // A buffer of the program's own size makes any cut show in the result.
  char text[kTextBufferSize];
  return Utf8(ComposeAddress(street, house, flat, text, sizeof text));
}

std::string ShownName(const char* name) {
  char text[kTextBufferSize];
  return Utf8(FormatResidentialName(name, text, sizeof text));
}

// Repeats a UTF-8 piece: one Cyrillic letter takes two UTF-8 bytes but only one byte in code page
// 1251, the unit that the display limits count.
std::string Repeat(const char* utf8, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += utf8;
  return text;
}

// One spoiled line, and the place and text that the refusal must report.
struct Refusal {
  const char* what;
  const char* file;
  size_t line;  // replaced; 0: appended as line 4
  std::string text;
  const char* where;    // expected at the start of the message
  std::string message;  // expected in the message
};

TEST(TownMembers, TheFixtureTownIsBuilt) {
  TownCopy town;
  DatabaseMembers members;
  std::string error;
  // The unspoiled fixture must build, since every other test spoils a copy of it.
  EXPECT_TRUE(Build(town, members, error)) << error;
}

TEST(TownMembers, RefusesEachFaultWithItsFileAndLine) {
  // A street name that fits its member (240 bytes) but not the address of
  // the resident at house 7, flat 3: 18 more bytes make 258.
  const std::string longStreet = Repeat(u8"Я", 240);
  const Refusal cases[] = {
      {"duplicate organisation id", "organisations.txt", 0, u8"3\tДРУГАЯ\t10\t1\t", "organisations.txt:4",
       "organisation id 3 is already used at organisations.txt:2"},
      {"duplicate street type id", "street_types.txt", 0, u8"1\tПЕР.", "street_types.txt:4",
       "street type id 1 is already used at street_types.txt:2"},
      {"duplicate street id", "streets.txt", 0, u8"11\t1\tСАДОВАЯ", "streets.txt:4",
       "street id 11 is already used at streets.txt:3"},
      {"duplicate department id", "departments.txt", 0, u8"2\tКАССА", "departments.txt:4",
       "department id 2 is already used at departments.txt:3"},
      {"overlong tab", "residents.txt", 2, u8"4321\tЗОР\xC0\x89ВИКОВ\tА.П.\t10\t7\t3", "residents.txt:2",
       "character 9 (column 2): not UTF-8: bytes C0 89"},
      {"overlong Cyrillic", "residents.txt", 3, u8"40000\t\xE0\x90\x90\tИ\t11\t1\t", "residents.txt:3",
       "character 7 (column 2): not UTF-8: bytes E0 90 90"},
      {"byte that is not UTF-8", "streets.txt", 3, "11\t2\tM\xFFRA", "streets.txt:3",
       "character 7 (column 3): not UTF-8: bytes FF"},
      {"outside code page 1251", "departments.txt", 2, u8"1\tСПРАВКИ 字", "departments.txt:2",
       u8"character 11 (column 2): U+5B57 (字) has no byte in code page 1251"},
      {"escape", "organisations.txt", 3, u8"4\tЗАВОД\x1B\t11\tОБЩ. 3\t12", "organisations.txt:3",
       "character 8 (column 2): control character U+001B"},
      {"bell", "residents.txt", 2, u8"4321\tЗОРВИКОВ\tА.П.\x07\t10\t7\t3", "residents.txt:2",
       "control character U+0007"},
      {"initials written as a name", "residents.txt", 2, u8"4321\tЗОРВИКОВА\tАнна Петровна\t10\t7\t3",
       "residents.txt:2", "are not initials"},
      {"initials run together", "residents.txt", 3, u8"40000\tИВАНОВА\tИРИНА\t11\t1\t", "residents.txt:3",
       "are not initials"},
      {"initials with a digit", "residents.txt", 3, u8"40000\tИВАНОВА\tИ.2.\t11\t1\t", "residents.txt:3",
       "are not initials"},
      {"resident on no street", "residents.txt", 2, u8"4321\tЗОРВИКОВ\tА.П.\t99\t7\t3", "residents.txt:2",
       "street id 99 has no street in streets.txt"},
      {"organisation on no street", "organisations.txt", 3, u8"4\tЗАВОД\t98\t1\t", "organisations.txt:3",
       "street id 98 has no street"},
      {"street of no type", "streets.txt", 0, u8"12\t7\tНОВАЯ", "streets.txt:4",
       "street type id 7 has no type in street_types.txt"},
      {"line of no department", "lines.txt", 0, "20002\t4\t9", "lines.txt:4",
       "department id 9 has no department in departments.txt"},
      {"line of no organisation", "lines.txt", 3, "20001\t5\t2", "lines.txt:3", "organisation 5 does not exist"},
      {"empty organisation name", "organisations.txt", 2, "3\t\t10\t1\t", "organisations.txt:2",
       "empty organisation name"},
      {"empty department name", "departments.txt", 3, "2\t", "departments.txt:3", "empty department name"},
      {"empty street name", "streets.txt", 2, "10\t1\t", "streets.txt:2", "empty street name"},
      {"empty type text", "street_types.txt", 3, "2\t", "street_types.txt:3", "empty street type text"},
      {"flat without a house", "residents.txt", 3, u8"40000\tИВАНОВА\tИ\t11\t\t5", "residents.txt:3",
       "flat 5 without a house"},
      {"office without a house", "organisations.txt", 3, u8"4\tЗАВОД\t11\t\t12", "organisations.txt:3",
       "office 12 without a house"},
      {"address cut when shown", "streets.txt", 2, "10\t1\t" + longStreet, "residents.txt:2",
       "takes 258 bytes when shown, more than the 255 the display holds"},
      {"name cut when shown", "residents.txt", 2, "4321\t" + Repeat(u8"Ж", 251) + u8"\tА.П.\t10\t7\t3",
       "residents.txt:2", "takes 256 bytes when shown"},
      {"phone written as shown", "lines.txt", 2, "2-34-56\t3\t1", "lines.txt:2",
       "phone \"2-34-56\" is not a number up to 99999"},
      {"six-digit phone", "residents.txt", 3, u8"100000\tИВАНОВА\tИ\t11\t1\t", "residents.txt:3",
       "is not a number up to 99999"},
      {"house that cannot be stored", "residents.txt", 3, u8"40000\tИВАНОВА\tИ\t11\tДОМ\t", "residents.txt:3",
       u8"house \"ДОМ\" cannot be stored (a number 1-255, optionally followed by a letter, or ОБЩ. n, МОД. n, "
       u8"ДОРЖН.)"},
      {"missing column", "lines.txt", 2, "23456\t3", "lines.txt:2", "expected 3 tab-separated columns, found 2"},
  };
  for (const Refusal& c : cases) {
    // Names the case in any failure reported during this iteration.
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps faults from adding up.
    TownCopy town;
    town.SetLine(c.file, c.line, c.text);
    DatabaseMembers members;
    std::string error;
    EXPECT_FALSE(Build(town, members, error));
    // The prefix is the folder, '/', file:line and ': ', joined with '/' on every platform.
    const std::string where = town.Folder() + "/" + c.where + ": ";
    // rfind from position 0 matches only at the start, so the location has to open the message.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(TownMembers, ReadsLinesEndedByCrAloneOrCrLf) {
  TownCopy lf;
  DatabaseMembers expected;
  std::string error;
  // The LF build is the reference that the other line ends are compared with.
  ASSERT_TRUE(Build(lf, expected, error)) << error;
  // Copies with CR-only and CRLF ends must give members byte for byte equal to the LF original.
  for (const char* end : {"\r", "\r\n"}) {
    TownCopy town;
    for (const char* file : {kStreetTypesFile, kStreetsFile, kOrganisationsFile, kDepartmentsFile, kLinesFile,
                             kResidentsFile}) {
      town.SetLineEnds(file, end);
    }
    DatabaseMembers members;
    // ASSERT rather than EXPECT, because a failed build leaves nothing worth comparing.
    ASSERT_TRUE(Build(town, members, error)) << error;
    EXPECT_EQ(members.streetDictionary, expected.streetDictionary);
    EXPECT_EQ(members.organisations, expected.organisations);
    EXPECT_EQ(members.residential, expected.residential);

    // And a fault keeps its own line number.
    TownCopy faulty;
    // The line is spoiled while the file still has LF ends, since SetLine can split only LF files.
    faulty.SetLine(kResidentsFile, 3, u8"40000\tИВАНОВА\tИ\t11\t\t5");
    faulty.SetLineEnds(kResidentsFile, end);
    EXPECT_FALSE(Build(faulty, members, error));
    EXPECT_NE(error.find("residents.txt:3: flat 5"), std::string::npos) << error;
  }
}

TEST(TownMembers, WhatPassesComesBackExactly) {
  TownCopy town;
  DatabaseMembers members;
  std::string error;
  ASSERT_TRUE(Build(town, members, error)) << error;
  LoadTables(members);

  // The fixture holds two residents and two entries, and the asserts stop the test before any
  // indexing past them.
  ASSERT_EQ(directoryTables.residentialCount, 2);
  const ResidentialRecord& first = directoryTables.residential[0];
  EXPECT_EQ(first.phone, 4321u);
  // Phone and name are read back from the loaded tables, not from the member bytes.
  EXPECT_EQ(ShownName(first.name), u8"ЗОРВИКОВ А.П.");
  // Expected strings are the exact output of ComposeAddress and FormatResidentialName, converted
  // back to UTF-8.
  EXPECT_EQ(ShownAddress(first.streetId, first.houseCode, first.flatNumber), u8"УЛ., ЛЕНИНА, Д. 7, КВ. 3");
  // Only letters are upper-cased: the quotation marks › and ‹ stay.
  const ResidentialRecord& second = directoryTables.residential[1];
  EXPECT_EQ(ShownName(second.name), u8"ИВАНОВА ›МЛАДШАЯ‹ .И.");
  EXPECT_EQ(ShownAddress(second.streetId, second.houseCode, second.flatNumber), u8"ПР., МИРА15А");

  ASSERT_EQ(directoryTables.entryCount, 2);
  EXPECT_EQ(directoryTables.entries[0].phone, 20001u);
  // FindOrganisation looks up by id; the ASSERT stops the test before a missing organisation is
  // dereferenced.
  const Organisation* service = FindOrganisation(3);
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(Utf8(service->name), u8"ГОРОДСКАЯ СПРАВОЧНАЯ СЛУЖБА");
  EXPECT_EQ(ShownAddress(service->streetId, service->houseCode, service->flatNumber), u8"УЛ., ЛЕНИНА, Д. 1");
  const Organisation* works = FindOrganisation(4);
  ASSERT_NE(works, nullptr);
  EXPECT_EQ(ShownAddress(works->streetId, works->houseCode, works->flatNumber), u8"ПР., МИРА, ОБЩ. 3, КВ. 12");
  EXPECT_EQ(Utf8(FindDepartment(2)), u8"ОТДЕЛ КАДРОВ");
}

// Fills the display exactly and then goes one byte over, once in the address and once in the name.
TEST(TownMembers, TextsAtTheDisplayLimitPassWhole) {
  // 237 bytes of street name: "УЛ., " + name + ", Д. 7, КВ. 3" is 255.
  const std::string street = Repeat(u8"Я", 237);
  // 250 bytes of surname: surname, blank, "А.П." is 255.
  const std::string surname = Repeat(u8"Ж", 250);
  TownCopy town;
  town.SetLine(kStreetsFile, 2, "10\t1\t" + street);
  town.SetLine(kResidentsFile, 2, "4321\t" + surname + u8"\tА.П.\t10\t7\t3");
  DatabaseMembers members;
  std::string error;
  ASSERT_TRUE(Build(town, members, error)) << error;
  LoadTables(members);

  const ResidentialRecord& record = directoryTables.residential[0];
  const std::string address = ShownAddress(record.streetId, record.houseCode, record.flatNumber);
  EXPECT_EQ(address, u8"УЛ., " + street + u8", Д. 7, КВ. 3");
  std::string bytes;
  // Converted back to code page 1251 so that display bytes are counted, not UTF-8 bytes.
  ASSERT_TRUE(cp1251::FromUtf8(address, bytes));
  // One byte below the buffer size, leaving the buffer's last byte for the terminator.
  EXPECT_EQ(bytes.size(), kTextBufferSize - 1);
  EXPECT_EQ(ShownName(record.name), surname + u8" А.П.");

  // One byte more in each is refused.
  town.SetLine(kStreetsFile, 2, "10\t1\t" + street + u8"Я");
  // A 238-byte street makes a 256-byte address, one byte past the limit.
  EXPECT_FALSE(Build(town, members, error));
  // The street goes back to 237 bytes, so that only the 251-byte surname is over the limit.
  town.SetLine(kStreetsFile, 2, "10\t1\t" + street);
  town.SetLine(kResidentsFile, 2, "4321\t" + surname + u8"Ж\tА.П.\t10\t7\t3");
  EXPECT_FALSE(Build(town, members, error));
}

}  // namespace
