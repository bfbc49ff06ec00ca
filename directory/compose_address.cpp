/*
 * Builds the address text from the street and street-type maps through a TextBuilder, so every
 * piece is cut at the buffer's size instead of overrunning it.
 */
#include "directory/compose_address.h"

#include "directory/directory_tables.h"
#include "directory/text_builder.h"

namespace {

constexpr char kUnknown[] = "???";
constexpr const char* kKindLabels[] = {", Д. ", ", ОБЩ. ", ", МОД. ", ", ДОРЖН. "};
constexpr char kFlatLabel[] = ", КВ. ";

}  // namespace

const char* ComposeAddress(uint16_t streetId, uint16_t houseCode, uint16_t flatNumber, char* buffer, size_t size) {
  TextBuilder text(buffer, size);
  const Street* street = FindStreet(streetId);
  const char* type = FindStreetType(street != nullptr ? street->typeId : FallbackStreetType);
  text.Append(type != nullptr ? type : kUnknown);
  text.Append(", ");
  text.Append(street != nullptr ? street->name : kUnknown);
  // With no house, the address ends after the street name and no flat is shown.
  if (houseCode == kNoHouse) return buffer;

  // Example: house code 0x0502 splits into kind 2 and number 5, giving ", МОД. 5"; kind 3 gives ",
  // ДОРЖН. " with no number.
  uint8_t kind = static_cast<uint8_t>(houseCode & 0xFF);
  uint8_t number = static_cast<uint8_t>(houseCode >> 8);
  if (kind < kFirstHouseLetter) text.Append(kKindLabels[kind]);
  if (kind != kKindRoadHouse) text.AppendNumber(number);
  if (kind >= kFirstHouseLetter) text.AppendChar(static_cast<char>(kind));
  // Both 0 and 0xFFFF mean no flat, so neither adds the flat label.
  if (flatNumber != kNoFlat && flatNumber != kNoFlatAlt) {
    text.Append(kFlatLabel);
    text.AppendNumber(flatNumber);
  }
  return buffer;
}
