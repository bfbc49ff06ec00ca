/*
 * Keeps one running CRC-32 for the program: Reset builds the lookup table on first use and sets
 * the register to all ones, Update folds bytes in through the table, and Value returns the
 * register inverted. Reset must come before the first Update, or the table is still all zeros.
 */
#include "archive/archive_crc.h"

namespace ArchiveCrc {

namespace {
// The reflected form of the CRC-32 polynomial of ISO 3309 (zlib, PNG).
constexpr uint32_t kPolynomial = 0xEDB88320u;

uint32_t table[256];
bool tableBuilt = false;
uint32_t running = 0xFFFFFFFFu;

void BuildTable() {
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t value = n;
    // Shifts the byte's value through eight steps of the reflected division.
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ kPolynomial : value >> 1;
    table[n] = value;
  }
  tableBuilt = true;
}
}  // namespace

void Reset() {
  if (!tableBuilt) BuildTable();
  running = 0xFFFFFFFFu;
}

void Update(const uint8_t* bytes, size_t length) {
  uint32_t value = running;
  for (size_t i = 0; i < length; ++i) value = (value >> 8) ^ table[(value ^ bytes[i]) & 0xFF];
  running = value;
}

uint32_t Value() { return ~running; }

}  // namespace ArchiveCrc
