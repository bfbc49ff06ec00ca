// A bounded read position in a member image for the table builders. Every
// read checks the image's end; running past it ends in MemberLoadFailed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "directory/directory_tables.h"
#include "directory/member_image.h"
#include "directory/member_loading.h"

class MemberCursor {
 public:
  explicit MemberCursor(const MemberImage& image);

  // Reads a little-endian unsigned 16-bit number.
  uint16_t ReadU16();
  // Returns the text at the position and moves past its 0 byte.
  const char* ReadText();
  // Walks a phone count list for `count` entries, calling store(index,
  // phone) for each in turn. The list must add up to exactly `count` (a
  // byte that overshoots fails), and every phone must stay below
  // kPhoneLimit.
  template <typename Store>
  void ReadPhoneCountList(uint32_t count, Store store);
  // Moves `offset` bytes on, for blocks read side by side (ids, then the
  // texts after them); the new position must lie inside the image.
  void Skip(size_t offset);

 private:
  uint8_t ReadByte();
  const uint8_t* bytes_;
  size_t length_;
  size_t position_ = 0;
};

// An id read from a member must be below the capacity of its map.
uint32_t CheckedId(uint32_t id, uint32_t capacity);
// A count read from a member must not exceed its table's capacity.
uint32_t CheckedCount(uint32_t count, uint32_t capacity);

// Reads an address triple (street id, house code, flat number) into a
// record or an organisation; the street id must be below the street
// capacity.
template <typename Addressed>
void ReadAddress(MemberCursor& cursor, Addressed& into) {
  into.streetId = static_cast<uint16_t>(CheckedId(cursor.ReadU16(), kStreetCapacity));
  into.houseCode = cursor.ReadU16();
  into.flatNumber = cursor.ReadU16();
}

template <typename Store>
void MemberCursor::ReadPhoneCountList(uint32_t count, Store store) {
  uint32_t assigned = 0;
  uint32_t phone = 0;
  while (assigned < count) {
    uint32_t run = ReadByte();
    if (run > count - assigned || (run > 0 && phone >= kPhoneLimit)) MemberLoadFailed();
    for (uint32_t i = 0; i < run; ++i) store(assigned + i, phone);
    assigned += run;
    ++phone;
  }
}
