// The program's payload size record and its marker.
#include <cstring>

#include "startup/payload.h"

namespace {

// The one record of the program. The payload builder rewrites its size in
// the executable file; `used` keeps it although nothing reads it in memory.
struct PayloadSizeRecord {
  uint8_t marker[kPayloadMarkerLength];
  uint8_t archiveSize[4];
};
__attribute__((used)) const volatile PayloadSizeRecord payloadSizeRecord = {
    {0x89, 'Z', 'O', 'R', 'V', 'I', 'K', '-', 'P', 'A', 'Y', 'L', 'O', 'A', 'D', 0x1A},
    {kDefaultArchiveSize & 0xFF, (kDefaultArchiveSize >> 8) & 0xFF, (kDefaultArchiveSize >> 16) & 0xFF,
     kDefaultArchiveSize >> 24},
};

// The marker XOR kMask, so that code which looks for the marker does not
// carry it in plain form; the mask is read at run time so that the compiler
// cannot fold the plain bytes back into a constant.
constexpr uint8_t kMaskedMarker[kPayloadMarkerLength] = {
    0x89 ^ 0xA5, 'Z' ^ 0xA5, 'O' ^ 0xA5, 'R' ^ 0xA5, 'V' ^ 0xA5, 'I' ^ 0xA5, 'K' ^ 0xA5, '-' ^ 0xA5,
    'P' ^ 0xA5,  'A' ^ 0xA5, 'Y' ^ 0xA5, 'L' ^ 0xA5, 'O' ^ 0xA5, 'A' ^ 0xA5, 'D' ^ 0xA5, 0x1A ^ 0xA5,
};
volatile uint8_t markerMask = 0xA5;

}  // namespace

void GetPayloadMarker(uint8_t marker[kPayloadMarkerLength]) {
  for (size_t i = 0; i < kPayloadMarkerLength; ++i) marker[i] = kMaskedMarker[i] ^ markerMask;
}

long FindPayloadRecord(const uint8_t* bytes, size_t length) {
  uint8_t marker[kPayloadMarkerLength];
  GetPayloadMarker(marker);
  if (length < kPayloadRecordLength) return -1;
  for (size_t i = 0; i + kPayloadRecordLength <= length; ++i) {
    if (bytes[i] == marker[0] && std::memcmp(bytes + i, marker, kPayloadMarkerLength) == 0) {
      return static_cast<long>(i);
    }
  }
  return -1;
}
