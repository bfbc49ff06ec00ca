/*
 * Decides whether one directory record passes every field of searchQuery. A field whose mask is
 * MatchAll is skipped before its text is even built. The others build their text on the stack and
 * test it with MatchWildcard, and the first field that fails returns false. Residential phones are
 * matched unpadded, while organisation phones are padded with zeros to five digits.
 */
#include "search/match.h"

#include <cstring>

#include "base/wildcard.h"
#include "directory/compose_address.h"
#include "directory/directory_tables.h"
#include "directory/text_builder.h"
#include "search/search_query.h"

namespace {

// The comparison is with the prepared pattern of an empty field, not with every pattern that would
// accept everything.
bool IsMatchAll(const char* mask) { return std::strcmp(mask, MatchAll) == 0; }

// A field equal to MatchAll accepts every text without being tested.
bool FieldAccepts(const char* mask, const char* text) { return IsMatchAll(mask) || MatchWildcard(text, mask); }

// The phone as "%05ld": at least five digits, zeros in front.
void ZeroPaddedPhone(uint32_t number, char* text) {
  char digits[11];
  TextBuilder(digits, sizeof(digits)).AppendNumber(number);
  size_t length = std::strlen(digits);
  // 42 gives "42", so three zeros go in front: "00042". A number with five or more digits gets
  // none.
  size_t zeros = length < 5 ? 5 - length : 0;
  std::memset(text, '0', zeros);
  std::memcpy(text + zeros, digits, length + 1);
}

}  // namespace

bool MatchResidential(uint32_t recordIndex) {
  const ResidentialRecord& record = ResidentialAt(recordIndex);
  const SearchQuery& q = searchQuery;

  // The name is copied and split only when the surname or initials mask will actually be tested.
  if (!IsMatchAll(q.nameMask) || !IsMatchAll(q.detailMask)) {
    char name[kTextBufferSize];
    TextBuilder(name, sizeof(name)).Append(record.name);
    char* separator = std::strchr(name, kNameSeparator);
    // A name without a separator is matched with empty initials.
    const char* initials = "";
    if (separator != nullptr) {
      *separator = '\0';
      initials = separator + 1;
    }
    if (!FieldAccepts(q.nameMask, name) || !FieldAccepts(q.detailMask, initials)) return false;
  }
  if (!IsMatchAll(q.phoneMask)) {
    char phone[kTextBufferSize];
    TextBuilder(phone, sizeof(phone)).AppendNumber(record.phone);  // "%ld"
    if (!MatchWildcard(phone, q.phoneMask)) return false;
  }
  if (!IsMatchAll(q.addressMask)) {
    char address[kTextBufferSize];
    ComposeAddress(record.streetId, record.houseCode, record.flatNumber, address, sizeof(address));
    if (!MatchWildcard(address, q.addressMask)) return false;
  }
  return true;
}

bool MatchOrganisationEntry(uint32_t entryIndex) {
  const OrganisationEntry& entry = EntryAt(entryIndex);
  const Organisation* organisation = FindOrganisation(entry.organisationId);
  const SearchQuery& q = searchQuery;

  if (!IsMatchAll(q.nameMask)) {
    // A missing organisation or department is tested as the empty text, so it matches only a
    // pattern that accepts "".
    if (!MatchWildcard(organisation != nullptr ? organisation->name : "", q.nameMask)) return false;
  }
  if (!IsMatchAll(q.detailMask)) {
    const char* department = FindDepartment(entry.departmentId);
    if (!MatchWildcard(department != nullptr ? department : "", q.detailMask)) return false;
  }
  if (!IsMatchAll(q.phoneMask)) {
    char phone[kTextBufferSize];
    ZeroPaddedPhone(entry.phone, phone);
    if (!MatchWildcard(phone, q.phoneMask)) return false;
  }
  if (!IsMatchAll(q.addressMask)) {
    // Stays empty when the organisation is missing, so the same rule as for missing names applies.
    char address[kTextBufferSize] = "";
    if (organisation != nullptr) {
      ComposeAddress(organisation->streetId, organisation->houseCode, organisation->flatNumber, address,
                     sizeof(address));
    }
    if (!MatchWildcard(address, q.addressMask)) return false;
  }
  return true;
}
