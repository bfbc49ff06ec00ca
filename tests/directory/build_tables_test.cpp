// Parsing the three members into the tables: the phone count list, the id
// blocks, and the rejection of members that break the format's invariants.
#include <gtest/gtest.h>

#include <cstring>

#include "directory/build_tables.h"
#include "directory/directory_tables.h"
#include "tests/directory/test_support.h"

namespace {

using test_support::EndsInMemberLoadFailed;
using test_support::ImageOf;

// Little helpers to write raw member bytes by hand.
struct Bytes {
  std::vector<uint8_t> data;
  // Writes the low 16 bits low byte first, so 0x0F00 becomes 00 0F.
  Bytes& U16(uint32_t v) {
    data.push_back(static_cast<uint8_t>(v & 0xFF));
    data.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Bytes& Raw(std::initializer_list<uint8_t> bytes) {
    data.insert(data.end(), bytes);
    return *this;
  }
  Bytes& Text(const char* text) {
    // Writes the text with its terminating zero. Because strlen stops at the first zero, a text
    // cannot hold a zero inside it.
    data.insert(data.end(), text, text + std::strlen(text) + 1);
    return *this;
  }
};

// flat.sdb with the given count, phone count list and names; every record
// at street 1, house code 0, no flat.
Bytes Residential(uint32_t n, std::initializer_list<uint8_t> counts, std::vector<const char*> names) {
  // The layout the builder reads is the 16-bit count, then the phone count list, then all names,
  // then three 16-bit fields per record in name order.
  Bytes b;
  b.U16(n).Raw(counts);
  for (const char* name : names) b.Text(name);
  for (size_t i = 0; i < names.size(); ++i) b.U16(1).U16(0).U16(0);
  return b;
}

struct PhoneListCase {
  const char* what;
  uint32_t n;
  std::vector<uint8_t> counts;
  std::vector<uint32_t> phones;
};

TEST(PhoneCountList, AssignsPhonesByBytePosition) {
  // Byte i of the list counts the entries whose phone is i, and reading stops once the counts
  // reach N. In the worked case, bytes 0 and 1 are zero, byte 2 gives two entries with phone 2 and
  // byte 3 one with phone 3.
  const PhoneListCase cases[] = {
      {"empty directory reads no byte", 0, {}, {}},
      {"zero bytes skip numbers", 2, {0, 1, 0, 0, 1}, {1, 4}},
      {"one byte of two: shared number", 2, {0, 0, 0, 2}, {3, 3}},
      {"worked example", 3, {0, 0, 2, 1}, {2, 2, 3}},
      {"phone 0", 1, {1}, {0}},
  };
  for (const PhoneListCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b;
    b.U16(c.n);
    b.data.insert(b.data.end(), c.counts.begin(), c.counts.end());
    std::vector<std::string> names;
    // Each name holds exactly one \x01 separator, as the builder requires. For i = 1 it is NB,
    // \x01, AB.
    for (uint32_t i = 0; i < c.n; ++i) names.push_back(std::string("N") + char('A' + i) + "\x01" + "AB");
    for (const std::string& name : names) b.Text(name.c_str());
    // Record i gets street 1, house code 0x0100 + i and flat i, so every record can be told apart
    // in the checks.
    for (uint32_t i = 0; i < c.n; ++i) b.U16(1).U16(0x0100 + i).U16(i);
    BuildResidentialTables(ImageOf(b.data));
    ASSERT_EQ(directoryTables.residentialCount, c.n);
    for (uint32_t i = 0; i < c.n; ++i) {
      EXPECT_EQ(directoryTables.residential[i].phone, c.phones[i]);
      EXPECT_STREQ(directoryTables.residential[i].name, names[i].c_str());  // file order kept
      EXPECT_EQ(directoryTables.residential[i].houseCode, 0x0100 + i);
      EXPECT_EQ(directoryTables.residential[i].flatNumber, i);
    }
  }
}

TEST(StreetTables, FillsStreetsAndTypesByIdLaterIdWins) {
  Bytes b;
  b.U16(3).Text("A").Text("B").Text("C");
  // One id and type id pair follows per name, in name order: (7, 2) for A, (9, 1023) for B, (7, 5)
  // for C.
  b.U16(7).U16(2).U16(9).U16(1023).U16(7).U16(5);  // street id 7 twice: C wins
  // The type block is the count, all type ids, then all texts in the same order. The second text
  // is the one FindStreetType gives for FallbackStreetType below.
  b.U16(2).U16(2).U16(1023).Text("UL").Text("FALLBACK");
  BuildStreetTables(ImageOf(b.data));
  ASSERT_NE(FindStreet(7), nullptr);
  EXPECT_STREQ(FindStreet(7)->name, "C");
  EXPECT_EQ(FindStreet(7)->typeId, 5u);
  EXPECT_STREQ(FindStreet(9)->name, "B");
  EXPECT_EQ(FindStreet(8), nullptr);
  // Ids far beyond any street give null rather than a read outside the table.
  EXPECT_EQ(FindStreet(100000), nullptr);
  EXPECT_STREQ(FindStreetType(2), "UL");
  EXPECT_STREQ(FindStreetType(FallbackStreetType), "FALLBACK");
  EXPECT_EQ(FindStreetType(3), nullptr);
}

TEST(OrganisationTables, ReadsEveryBlockInItsOrder) {
  Bytes b;
  b.U16(3).Raw({0, 0, 2, 0, 1});               // phones 2, 2, 4
  // One organisation id and department id pair per entry: (5, 40), (6, 41) and (5, 8191). 8191 is
  // the largest department id accepted, since 8192 is rejected below.
  b.U16(5).U16(40).U16(6).U16(41).U16(5).U16(8191);  // entry keys
  b.U16(2).U16(40).U16(41).Text("SALES").Text("");   // departments: ids before names
  b.U16(2).Text("ALPHA").Text("BETA").U16(6).U16(5); // organisations: names before ids
  // One street, house code and flat triple per organisation, in name order: ALPHA gets street 1,
  // 0x0F00 and flat 7; BETA gets street 2, 0 and 0xFFFF.
  b.U16(1).U16(0x0F00).U16(7).U16(2).U16(0).U16(0xFFFF);
  BuildOrganisationTables(ImageOf(b.data));
  ASSERT_EQ(directoryTables.entryCount, 3);
  EXPECT_EQ(directoryTables.entries[0].phone, 2u);
  EXPECT_EQ(directoryTables.entries[1].phone, 2u);
  EXPECT_EQ(directoryTables.entries[2].phone, 4u);
  EXPECT_EQ(directoryTables.entries[1].organisationId, 6);
  EXPECT_EQ(directoryTables.entries[2].departmentId, 8191);
  EXPECT_STREQ(FindDepartment(40), "SALES");
  EXPECT_STREQ(FindDepartment(41), "");
  // An entry may name a department id that has no name; the lookup then gives null.
  EXPECT_EQ(FindDepartment(8191), nullptr);
  ASSERT_NE(FindOrganisation(6), nullptr);
  EXPECT_STREQ(FindOrganisation(6)->name, "ALPHA");
  EXPECT_EQ(FindOrganisation(6)->houseCode, 0x0F00);
  EXPECT_EQ(FindOrganisation(6)->flatNumber, 7);
  EXPECT_STREQ(FindOrganisation(5)->name, "BETA");
  EXPECT_EQ(FindOrganisation(5)->flatNumber, 0xFFFF);
}

struct RejectCase {
  const char* what;
  std::vector<uint8_t> bytes;
};

// Copies the bytes out of a Bytes value, so a temporary builder chain can fill a RejectCase.
std::vector<uint8_t> Data(const Bytes& b) { return b.data; }

TEST(BuildTables, RejectsResidentialMembersThatBreakTheFormat) {
  Bytes tooMany;
  // One more than the 32768 residents the tables hold.
  tooMany.U16(32769);
  const RejectCase cases[] = {
      {"empty image", {}},
      {"count cut in half", {1}},
      {"count above capacity", Data(tooMany)},
      {"phone count list overshoots N", Data(Residential(2, {0, 3}, {"A\x01" "B", "C\x01" "D"}))},
      {"phone count list runs off the end", Data(Bytes().U16(2).Raw({0, 0, 1}))},
      {"name without separator", Data(Residential(1, {1}, {"IVANOV"}))},
      {"name with two separators", Data(Residential(1, {1}, {"A\x01" "B\x01" "C"}))},
      {"text runs past the image", Data(Bytes().U16(1).Raw({1}).Raw({'A', 1, 'B'}))},
      {"address cut short", Data(Bytes().U16(1).Raw({1}).Text("A\x01" "B").U16(1).U16(0))},
      {"street id out of range", Data(Bytes().U16(1).Raw({1}).Text("A\x01" "B").U16(4096).U16(0).U16(0))},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.what);
    // ImageOf needs a non-const vector, and the cases are const, so each one is copied.
    std::vector<uint8_t> bytes = c.bytes;
    EXPECT_TRUE(EndsInMemberLoadFailed([&] { BuildResidentialTables(ImageOf(bytes)); }));
  }
}

TEST(BuildTables, RejectsPhonesOfSixDigits) {
  // 100000 zero bytes, then one entry: its phone would be 100000.
  Bytes b;
  b.U16(1);
  b.data.insert(b.data.end(), 100000, 0);
  b.Raw({1}).Text("A\x01" "B").U16(1).U16(0).U16(0);
  EXPECT_TRUE(EndsInMemberLoadFailed([&] { BuildResidentialTables(ImageOf(b.data)); }));
  // Index 2 is the first list byte, just after the two count bytes. Erasing it moves the count of
  // one to position 99999, the largest five-digit phone.
  b.data.erase(b.data.begin() + 2);  // one zero byte fewer: phone 99999
  BuildResidentialTables(ImageOf(b.data));
  EXPECT_EQ(directoryTables.residential[0].phone, 99999u);
}

TEST(BuildTables, RejectsStreetDictionariesThatBreakTheFormat) {
  const RejectCase cases[] = {
      {"more than 4096 streets", Data(Bytes().U16(4097))},
      {"street id out of range", Data(Bytes().U16(1).Text("A").U16(4096).U16(1).U16(0))},
      {"street type id out of range", Data(Bytes().U16(1).Text("A").U16(1).U16(1024).U16(0))},
      {"type id out of range", Data(Bytes().U16(0).U16(1).U16(1024).Text("T"))},
      {"type texts missing", Data(Bytes().U16(0).U16(2).U16(1).U16(2).Text("T"))},
      {"type ids cut short", Data(Bytes().U16(0).U16(2).U16(1))},
      {"street name past the end", Data(Bytes().U16(1).Raw({'A'}))},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = c.bytes;
    EXPECT_TRUE(EndsInMemberLoadFailed([&] { BuildStreetTables(ImageOf(bytes)); }));
  }
}

TEST(BuildTables, RejectsOrganisationMembersThatBreakTheFormat) {
  // Zero department and organisation counts complete the member, so the only fault left in those
  // cases is the id under test.
  auto tail = [](Bytes b) { return Data(b.U16(0).U16(0)); };  // no departments, no organisations
  const RejectCase cases[] = {
      {"more than 8192 entries", Data(Bytes().U16(8193))},
      {"overshooting phone count list", Data(Bytes().U16(1).Raw({2}))},
      {"organisation id out of range", tail(Bytes().U16(1).Raw({1}).U16(2048).U16(0))},
      {"department id out of range", tail(Bytes().U16(1).Raw({1}).U16(0).U16(8192))},
      {"department id block out of range", Data(Bytes().U16(0).U16(1).U16(8192).Text("D").U16(0))},
      {"more than 2048 organisations", Data(Bytes().U16(0).U16(0).U16(2049))},
      {"organisation id block out of range", Data(Bytes().U16(0).U16(0).U16(1).Text("O").U16(2048).U16(1).U16(0).U16(0))},
      {"organisation street id out of range", Data(Bytes().U16(0).U16(0).U16(1).Text("O").U16(1).U16(4096).U16(0).U16(0))},
      {"addresses missing", Data(Bytes().U16(0).U16(0).U16(1).Text("O").U16(1))},
      {"department names past the end", Data(Bytes().U16(0).U16(1).U16(1).Raw({'D'}))},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = c.bytes;
    EXPECT_TRUE(EndsInMemberLoadFailed([&] { BuildOrganisationTables(ImageOf(bytes)); }));
  }
}

TEST(BuildTables, AcceptsEmptyDirectories) {
  // The three members take two, three and one zero counts: streets and types; entries, departments
  // and organisations; residents. A zero count reads no phone count byte.
  std::vector<uint8_t> streets = Bytes().U16(0).U16(0).data;
  std::vector<uint8_t> organisations = Bytes().U16(0).U16(0).U16(0).data;
  std::vector<uint8_t> residential = Bytes().U16(0).data;
  BuildStreetTables(ImageOf(streets));
  BuildOrganisationTables(ImageOf(organisations));
  BuildResidentialTables(ImageOf(residential));
  EXPECT_EQ(directoryTables.entryCount, 0);
  EXPECT_EQ(directoryTables.residentialCount, 0);
  // After an empty street dictionary, even id 0 finds nothing.
  EXPECT_EQ(FindStreet(0), nullptr);
}

}  // namespace
