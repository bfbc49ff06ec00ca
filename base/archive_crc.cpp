#include "base/archive_crc.h"

#include <cstring>

namespace ArchiveCrc {

namespace {
// The reflected form of the CRC-32 polynomial of ISO 3309 (zlib, PNG).
constexpr uint32_t kPolynomial = 0xEDB88320u;

// tables[0] is the usual byte table; tables[n][b] is the CRC of byte b
// followed by n zero bytes, so four bytes are folded in one step from four
// independent look-ups.
struct CrcTables {
  uint32_t tables[4][256];
};

constexpr CrcTables MakeTables() {
  CrcTables t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t value = n;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ kPolynomial : value >> 1;
    t.tables[0][n] = value;
  }
  for (uint32_t n = 0; n < 256; ++n) {
    for (int k = 1; k < 4; ++k) {
      uint32_t previous = t.tables[k - 1][n];
      t.tables[k][n] = (previous >> 8) ^ t.tables[0][previous & 0xFF];
    }
  }
  return t;
}

constexpr CrcTables kCrc = MakeTables();

uint32_t running = 0xFFFFFFFFu;

uint32_t AddByte(uint32_t value, uint8_t byte) { return (value >> 8) ^ kCrc.tables[0][(value ^ byte) & 0xFF]; }

// The next four bytes as a little-endian word, whatever the host's order.
uint32_t LoadLittleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
}  // namespace

void Reset() { running = 0xFFFFFFFFu; }

void Update(const uint8_t* bytes, size_t length) {
  uint32_t value = running;
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    value ^= LoadLittleEndian32(bytes + i);
    value = kCrc.tables[3][value & 0xFF] ^ kCrc.tables[2][(value >> 8) & 0xFF] ^
            kCrc.tables[1][(value >> 16) & 0xFF] ^ kCrc.tables[0][value >> 24];
  }
  for (; i < length; ++i) value = AddByte(value, bytes[i]);
  running = value;
}

uint32_t Value() { return ~running; }

}  // namespace ArchiveCrc
