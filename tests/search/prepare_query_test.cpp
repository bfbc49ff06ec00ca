/*
 * Checks how PrepareField turns a typed search field into a wildcard pattern for each field role.
 * It also checks how PrepareQuery applies those roles to the four masks of the shared searchQuery,
 * depending on the directory kind, and what value directoryKind starts with. Prepared copies the
 * typed text into a zeroed buffer of kFieldSize bytes and lets PrepareField rewrite it in place,
 * as the real dialog fields are.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "search/search_query.h"

namespace {

struct FieldCase {
  FieldRole role;
  const char* typed;
  const char* prepared;
};

// strncpy copies at most kFieldSize - 1 bytes, and the array is zero-initialised, so the buffer
// stays terminated even when typed is longer; the long-field test relies on this cut.
std::string Prepared(FieldRole role, const std::string& typed) {
  char field[kFieldSize] = {};
  std::strncpy(field, typed.c_str(), kFieldSize - 1);
  PrepareField(field, role);
  return field;
}

// Per the table, every role is trimmed and wrapped in '*', so an empty or blank field becomes
// "**". Initials lose dots and blanks and join their letters with '*'; the three-letter "ИВО"
// keeps only И and О. Phones keep only digits, '?' and '*'.
TEST(PrepareQuery, TurnsFieldsIntoPatterns) {
  const FieldCase cases[] = {
      {FieldRole::Initials, "И.О.", "*И*О*"},
      {FieldRole::Initials, "И. О.", "*И*О*"},
      {FieldRole::Initials, "ИВО", "*И*О*"},
      {FieldRole::Initials, "И", "*И*"},
      {FieldRole::Initials, " \t. . ", "**"},
      {FieldRole::Initials, "И\t.\tО", "*И*О*"},
      {FieldRole::Phone, "2-34-56", "*23456*"},
      {FieldRole::Phone, "  (23) 4?*x ", "*234?**"},
      {FieldRole::Phone, "abc-", "**"},
      {FieldRole::Phone, "?", "*?*"},
      {FieldRole::Name, "", "**"},
      {FieldRole::Name, " \t ", "**"},
      {FieldRole::Name, "*", "***"},
      {FieldRole::Name, "  ИВАНОВ  ", "*ИВАНОВ*"},
      {FieldRole::Name, "ИВАН ОВ", "*ИВАН ОВ*"},
      {FieldRole::Department, "И. О.", "*И. О.*"},  // only trimmed and wrapped
      {FieldRole::Address, "\tЛЕНИНА, Д. 5\t", "*ЛЕНИНА, Д. 5*"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(Prepared(c.role, c.typed), c.prepared) << "\"" << c.typed << "\"";
  }
}

// The 253-byte entry plus two stars fills the buffer exactly. The 255-byte entry is first cut by
// Prepared to kFieldSize - 1 bytes; wrapping then keeps that length by losing its last two bytes,
// so 253 B's remain.
TEST(PrepareQuery, WrapsTheLongestDialogFieldAndCutsLongerOnes) {
  std::string typed(253, 'A');
  EXPECT_EQ(Prepared(FieldRole::Name, typed), "*" + typed + "*");
  std::string longer(255, 'B');
  std::string prepared = Prepared(FieldRole::Name, longer);
  EXPECT_EQ(prepared.size(), kFieldSize - 1);
  EXPECT_EQ(prepared, "*" + std::string(253, 'B') + "*");
}

// PrepareQuery rewrites searchQuery in place. For Residential the detail mask is prepared as
// initials; for Organisations it is only trimmed and wrapped. An empty address becomes MatchAll.
TEST(PrepareQuery, PreparesTheFourFieldsByDirectory) {
  std::strcpy(searchQuery.phoneMask, "2-34-56");
  std::strcpy(searchQuery.nameMask, "ИВАНОВ");
  std::strcpy(searchQuery.detailMask, "И. О.");
  std::strcpy(searchQuery.addressMask, "");
  PrepareQuery(DirectoryKind::Residential);
  EXPECT_STREQ(searchQuery.phoneMask, "*23456*");
  EXPECT_STREQ(searchQuery.nameMask, "*ИВАНОВ*");
  EXPECT_STREQ(searchQuery.detailMask, "*И*О*");
  EXPECT_STREQ(searchQuery.addressMask, MatchAll);

  std::strcpy(searchQuery.detailMask, "И. О.");
  PrepareQuery(DirectoryKind::Organisations);
  EXPECT_STREQ(searchQuery.detailMask, "*И. О.*");
}

// directoryKind is constant-initialised, so this reads its value before any
// test runs.
const DirectoryKind kInitialKind = directoryKind;

// kInitialKind was read during static initialisation, before any test assigned directoryKind.
TEST(DirectoryKindState, IsOrganisationsBeforeTheFirstSearch) {
  EXPECT_EQ(kInitialKind, DirectoryKind::Organisations);
}

}  // namespace
