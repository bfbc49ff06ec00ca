// flat.sdb: N, phone count list, N names (surname 0x01 initials), N
// (street id, house code, flat number) triples.
#include <cstring>

#include "directory/build_tables.h"
#include "directory/member_cursor.h"

namespace {

// A residential name holds exactly one name separator.
const char* CheckedName(const char* name) {
  const char* separator = std::strchr(name, kNameSeparator);
  if (separator == nullptr || std::strchr(separator + 1, kNameSeparator) != nullptr) MemberLoadFailed();
  return name;
}

}  // namespace

void BuildResidentialTables(const MemberImage& image) {
  DirectoryTables& t = directoryTables;
  MemberCursor cursor(image);

  uint32_t recordCount = CheckedCount(cursor.ReadU16(), kResidentialCapacity);
  t.residentialCount = 0;
  cursor.ReadPhoneCountList(recordCount, [&](uint32_t i, uint32_t phone) { t.residential[i].phone = phone; });
  for (uint32_t i = 0; i < recordCount; ++i) t.residential[i].name = CheckedName(cursor.ReadText());
  for (uint32_t i = 0; i < recordCount; ++i) ReadAddress(cursor, t.residential[i]);
  t.residentialCount = static_cast<uint16_t>(recordCount);
}
