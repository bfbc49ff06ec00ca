// The one rule that turns an address into text; the display and the
// address match both use it, so what is shown is what is matched.
#pragma once

#include <cstddef>
#include <cstdint>

// House code: high byte the house number, low byte the building kind (0 to
// 3) or a letter after the number (4 to 255); the value 0 means no house.
constexpr uint16_t kNoHouse = 0;
enum BuildingKind : uint8_t {
  kKindHouse = 0,        // ", Д. " and the number
  kKindHostel = 1,       // ", ОБЩ. " and the number
  kKindModule = 2,       // ", МОД. " and the number
  kKindRoadHouse = 3,    // ", ДОРЖН. " alone
  kFirstHouseLetter = 4, // from here on: the number followed by this letter
};
// Flat numbers that mean "no flat".
constexpr uint16_t kNoFlat = 0;
constexpr uint16_t kNoFlatAlt = 0xFFFF;

// Writes "type, street[, kind number][, КВ. flat]" into buffer (size bytes,
// cut if longer; see docs/directory-format.md) and returns it. A street id
// without a street gives "???" for the street and takes the fallback type;
// a missing type text is "???".
const char* ComposeAddress(uint16_t streetId, uint16_t houseCode, uint16_t flatNumber, char* buffer, size_t size);
