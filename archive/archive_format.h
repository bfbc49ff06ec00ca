// The constants of the archive container, shared by the reader and the
// writer in tools/writer/. See docs/archive-format.md.
#pragma once

#include <cstddef>
#include <cstdint>

// "VMO" and 0x1A, at the start of the header.
constexpr uint8_t kArchiveSignature[4] = {'V', 'M', 'O', 0x1A};
constexpr uint8_t kArchiveVersion = 0x75;

// The header: signature, version, 4 bytes the reader skips, entry count,
// table offset (little-endian), method byte.
constexpr size_t kHeaderSize = 18;
constexpr size_t kHeaderVersionOffset = 4;
constexpr size_t kHeaderReservedOffset = 5;
constexpr size_t kHeaderEntryCountOffset = 9;
constexpr size_t kHeaderTableOffsetOffset = 13;
constexpr size_t kHeaderMethodOffset = 17;

// The signature must lie within this many bytes from the start of the file,
// with at least kMinimumBytesAfterSignature of them after it.
constexpr uint32_t kSignatureScanLimit = 555000;
constexpr uint32_t kMinimumBytesAfterSignature = 22;

// Entry records: 28 bytes (big-endian numbers), followed by the name.
constexpr size_t kEntryRecordSize = 28;
constexpr uint8_t kEntryMarker = 0x1B;
constexpr size_t kEntrySizeOffset = 1;
constexpr size_t kEntryDosDateOffset = 5;
constexpr size_t kEntryDosTimeOffset = 7;
constexpr size_t kEntryCrcOffset = 9;
constexpr size_t kEntryAttributesOffset = 13;
constexpr size_t kEntryPackedSizeOffset = 17;
constexpr size_t kEntryPositionOffset = 21;
constexpr size_t kEntryFlagsOffset = 25;
constexpr size_t kEntryNameLengthOffset = 26;

// Entry flags.
constexpr uint8_t kEntryContinuesGroup = 0x01;  // belongs to the group before
constexpr uint8_t kEntryStored = 0x02;          // the group's bytes as they are

// The directory bit of the entry attributes.
constexpr uint32_t kDirectoryAttribute = 0x10;

// The archive extension tried after the name as given.
constexpr char kArchiveExtension[] = ".vmo";

// Piece size of every copy and write of member data (256 KiB).
constexpr uint32_t kCopyPieceSize = 0x40000;

// Little-endian and big-endian fields, read and written byte by byte.
inline uint32_t ReadLittleEndian32(const uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
inline uint32_t ReadBigEndian32(const uint8_t* bytes) {
  return (static_cast<uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}
inline uint16_t ReadBigEndian16(const uint8_t* bytes) {
  return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}
inline void WriteLittleEndian32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void WriteBigEndian32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
inline void WriteBigEndian16(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value >> 8);
  bytes[1] = static_cast<uint8_t>(value);
}
