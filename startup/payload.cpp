// Reading the payload from the end of the executable and checking it.
#include "startup/payload.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

uint8_t* payloadBuffer = nullptr;
uint32_t archiveSize = 0;

constexpr char kPayloadCaption[] = "Ошибка";
constexpr char kCannotOpen[] = "Ошибка открытия файла базы данных.";
constexpr char kWrongSize[] = "Неверный размер базы данных.";
constexpr char kCannotLoad[] = "Ошибка загрузки базы данных.";
constexpr char kDamaged[] = "База данных повреждена.\nПопробуйте переустановить программу.";

// The reflected polynomial of the common CRC-32 (zlib, ZIP).
constexpr uint32_t kCrcPolynomial = 0xEDB88320u;

[[noreturn]] void PayloadFailed(const char* text) {
  platform::ShowMessage(text, kPayloadCaption, platform::kMessageIconError);
  platform::ExitProcess(1);
}

// The archive size from the first payload size record of the file, or
// kDefaultArchiveSize when it has none. Reads the file from its start in
// pieces, keeping the last bytes of each piece so that a record across two
// pieces is found.
uint32_t ReadArchiveSize(FILE* file) {
  constexpr size_t kPiece = platform::kStreamBufferSize;
  constexpr size_t kKeep = kPayloadRecordLength - 1;
  uint8_t* window = static_cast<uint8_t*>(platform::Allocate(kPiece + kKeep));
  if (window == nullptr) {
    std::fclose(file);
    PayloadFailed(kCannotLoad);
  }
  size_t kept = 0;
  uint32_t size = kDefaultArchiveSize;
  for (;;) {
    size_t got = std::fread(window + kept, 1, kPiece, file);
    if (got == 0) break;
    const size_t length = kept + got;
    long found = FindPayloadRecord(window, length);
    if (found >= 0) {
      const uint8_t* field = window + found + kPayloadMarkerLength;
      size = field[0] | (field[1] << 8) | (field[2] << 16) | (static_cast<uint32_t>(field[3]) << 24);
      break;
    }
    kept = length < kKeep ? length : kKeep;
    std::memmove(window, window + length - kept, kept);
  }
  const bool readFailed = std::ferror(file) != 0;
  std::free(window);
  if (readFailed) {
    std::fclose(file);
    PayloadFailed(kCannotLoad);
  }
  return size;
}

uint32_t PayloadCrc(const uint8_t* bytes, uint32_t length) {
  // Built afresh for this one check.
  uint32_t table[256];
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t value = n;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ kCrcPolynomial : value >> 1;
    table[n] = value;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (uint32_t i = 0; i < length; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace

void ReadPayload(const char* path) {
  FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) PayloadFailed(kCannotOpen);
  const long length = platform::FileLength(file);
  archiveSize = ReadArchiveSize(file);
  const uint64_t payloadSize = uint64_t{archiveSize} + kCheckByteCount;
  // The file is closed before a failure is shown, so that nothing holds it.
  const char* failure = nullptr;
  if (length < 0 || static_cast<uint64_t>(length) <= payloadSize) {
    failure = kWrongSize;
  } else if ((payloadBuffer = static_cast<uint8_t*>(platform::Allocate(payloadSize))) == nullptr) {
    failure = kCannotLoad;
  } else if (std::fseek(file, static_cast<long>(length - payloadSize), SEEK_SET) != 0 ||
             std::fread(payloadBuffer, payloadSize, 1, file) != 1) {
    failure = kCannotLoad;
  }
  std::fclose(file);
  if (failure != nullptr) PayloadFailed(failure);
}

void UnscramblePayload() {
  uint8_t* b = payloadBuffer;
  const uint32_t n = archiveSize;
  const uint8_t* key = b + n;  // the check bytes themselves stay as they are
  for (uint32_t i = 0; i < n; ++i) b[i] ^= key[i % 4];
  for (uint32_t i = 0, j = n - 1; n > 0 && i < j; ++i, --j) {
    const uint8_t swap = b[i];
    b[i] = b[j];
    b[j] = swap;
  }
  const uint32_t expected = (static_cast<uint32_t>(key[0]) << 24) | (key[1] << 16) | (key[2] << 8) | key[3];
  if (PayloadCrc(b, n) != expected) PayloadFailed(kDamaged);
}

uint8_t* PayloadArchive() { return payloadBuffer; }
uint32_t PayloadArchiveSize() { return archiveSize; }

void ReleasePayload() {
  std::free(payloadBuffer);
  payloadBuffer = nullptr;
}
