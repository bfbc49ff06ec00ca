// org.sdb: N, phone count list, N (organisation id, department id) pairs,
// D, D department ids, D names, M, M organisation names, M organisation
// ids, M (street id, house code, flat number) triples.
#include "directory/build_tables.h"
#include "directory/member_cursor.h"

void BuildOrganisationTables(const MemberImage& image) {
  DirectoryTables& t = directoryTables;
  MemberCursor cursor(image);

  uint32_t entryCount = CheckedCount(cursor.ReadU16(), kEntryCapacity);
  t.entryCount = 0;
  cursor.ReadPhoneCountList(entryCount, [&](uint32_t i, uint32_t phone) { t.entries[i].phone = phone; });
  for (uint32_t i = 0; i < entryCount; ++i) {
    t.entries[i].organisationId = static_cast<uint16_t>(CheckedId(cursor.ReadU16(), kOrganisationCapacity));
    t.entries[i].departmentId = static_cast<uint16_t>(CheckedId(cursor.ReadU16(), kDepartmentCapacity));
  }

  uint32_t departmentCount = cursor.ReadU16();
  for (auto& slot : t.departmentsById) slot = nullptr;
  MemberCursor names = cursor;
  names.Skip(2 * static_cast<size_t>(departmentCount));
  for (uint32_t j = 0; j < departmentCount; ++j) {
    uint32_t departmentId = CheckedId(cursor.ReadU16(), kDepartmentCapacity);
    t.departmentsById[departmentId] = names.ReadText();
  }
  cursor = names;

  for (auto& slot : t.organisationsById) slot = nullptr;
  uint32_t organisationCount = CheckedCount(cursor.ReadU16(), kOrganisationCapacity);
  for (uint32_t c = 0; c < organisationCount; ++c) t.organisations[c].name = cursor.ReadText();
  for (uint32_t c = 0; c < organisationCount; ++c) {
    uint32_t organisationId = CheckedId(cursor.ReadU16(), kOrganisationCapacity);
    t.organisationsById[organisationId] = &t.organisations[c];
  }
  for (uint32_t c = 0; c < organisationCount; ++c) ReadAddress(cursor, t.organisations[c]);
  // Published last, so no reader ever sees a count over unfilled entries.
  t.entryCount = static_cast<uint16_t>(entryCount);
}
