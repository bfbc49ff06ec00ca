// indices.sdb: S, S street names, S (street id, type id) pairs, T, T type
// ids, T type texts.
#include "directory/build_tables.h"
#include "directory/member_cursor.h"

void BuildStreetTables(const MemberImage& image) {
  DirectoryTables& t = directoryTables;
  MemberCursor cursor(image);

  uint32_t streetCount = CheckedCount(cursor.ReadU16(), kStreetCapacity);
  // Clearing every slot first leaves any id the member does not list as nullptr, which FindStreet
  // reports as missing.
  for (auto& slot : t.streetsById) slot = nullptr;
  for (uint32_t i = 0; i < streetCount; ++i) t.streets[i].name = cursor.ReadText();
  for (uint32_t i = 0; i < streetCount; ++i) {
    uint32_t streetId = CheckedId(cursor.ReadU16(), kStreetCapacity);
    t.streets[i].typeId = CheckedId(cursor.ReadU16(), kStreetTypeCapacity);
    // A repeated street id overwrites the earlier slot, so the last pair read wins.
    t.streetsById[streetId] = &t.streets[i];
  }

  for (auto& slot : t.streetTypesById) slot = nullptr;
  uint32_t typeCount = cursor.ReadU16();
  // The type ids and texts are read side by side. A copy of the cursor skips the 2·T id bytes, so
  // cursor walks the ids while texts walks the texts; for T = 3, texts starts 6 bytes on.
  MemberCursor texts = cursor;
  texts.Skip(2 * static_cast<size_t>(typeCount));
  for (uint32_t j = 0; j < typeCount; ++j) {
    uint32_t typeId = CheckedId(cursor.ReadU16(), kStreetTypeCapacity);
    t.streetTypesById[typeId] = texts.ReadText();
  }
}
