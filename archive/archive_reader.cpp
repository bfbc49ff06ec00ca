// Opening the archive, the signature scan, the header and the file table.
#include "archive/archive_reader.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "archive/archive_format.h"
#include "archive/selection.h"
#include "base/archive_crc.h"
#include "base/fatal_error.h"
#include "platform/platform.h"

namespace {

// The reader's single-instance state; the stream and its name live in
// archive_stream.cpp.
uint32_t signatureOffset = 0;
uint8_t header[kHeaderSize];
uint8_t method = 0;
ArchiveEntry* firstEntry = nullptr;

// The signature as the scan window holds it: the last four bytes read, the
// latest in the top byte.
constexpr uint32_t kSignatureWindow = kArchiveSignature[0] | (kArchiveSignature[1] << 8) |
                                      (kArchiveSignature[2] << 16) |
                                      (static_cast<uint32_t>(kArchiveSignature[3]) << 24);

void FreeEntries() {
  while (firstEntry != nullptr) {
    ArchiveEntry* next = firstEntry->next;
    std::free(firstEntry->name);
    std::free(firstEntry);
    firstEntry = next;
  }
}

bool HasArchiveExtension(const char* name) {
  size_t length = std::strlen(name);
  if (length < 4) return false;
  const char* tail = name + length - 4;
  for (int i = 0; i < 4; ++i) {
    if (std::toupper(static_cast<unsigned char>(tail[i])) !=
        std::toupper(static_cast<unsigned char>(kArchiveExtension[i]))) {
      return false;
    }
  }
  return true;
}

// Opens `name` for the archive stream and records it as the current name;
// false when it cannot be opened or its name does not fit.
bool TryOpen(const char* name) {
  if (std::strlen(name) > kArchiveNameCapacity) return false;
  FILE* stream = platform::OpenFileExclusive(name, "rb");
  if (stream == nullptr) return false;
  SetArchiveStream(stream, name);
  return true;
}

bool SeekArchive(uint64_t offset) {
  FILE* archiveStream = ArchiveStream();
  return offset <= static_cast<uint64_t>(LONG_MAX) && std::fseek(archiveStream, static_cast<long>(offset), SEEK_SET) == 0;
}

// Finds the signature from the start of the file: true with the offset of
// its first byte when it lies within the scan limit with enough bytes of
// the limit after it.
bool ScanForSignature(long length, uint32_t* offset) {
  FILE* archiveStream = ArchiveStream();
  uint32_t remaining = length < static_cast<long>(kSignatureScanLimit) ? static_cast<uint32_t>(length) : kSignatureScanLimit;
  if (remaining == 0) return false;
  uint32_t window = 0;
  uint32_t consumed = 0;
  for (;;) {
    int byte = std::getc(archiveStream);
    if (byte == EOF) ReportFatalError(kErrorIo);
    --remaining;
    ++consumed;
    window = (window >> 8) | (static_cast<uint32_t>(byte) << 24);
    if (remaining == 0) return false;
    if (window == kSignatureWindow) break;
  }
  if (remaining < kMinimumBytesAfterSignature) return false;
  *offset = consumed - 4;
  return true;
}

}  // namespace

void OpenArchive(const char* name) {
  CloseArchive();
  char alternative[kArchiveNameCapacity + 1];
  bool alternativeFits = true;
  if (HasArchiveExtension(name)) {
    alternativeFits = std::strlen(name) <= kArchiveNameCapacity;
    if (alternativeFits) std::strcpy(alternative, name);
  } else {
    alternativeFits = std::strlen(name) + std::strlen(kArchiveExtension) <= kArchiveNameCapacity;
    if (alternativeFits) {
      std::strcpy(alternative, name);
      std::strcat(alternative, kArchiveExtension);
    }
  }
  if (!TryOpen(name) && !(alternativeFits && TryOpen(alternative))) ReportFatalError(kErrorCannotOpen);

  FILE* archiveStream = ArchiveStream();
  long length = platform::FileLength(archiveStream);
  platform::UseLargeStreamBuffer(archiveStream);
  if (length < 0) ReportFatalError(kErrorIo);

  if (!ScanForSignature(length, &signatureOffset)) ReportFatalError(kErrorNotArchive);
  if (!SeekArchive(signatureOffset) || std::fread(header, kHeaderSize, 1, archiveStream) != 1) {
    ReportFatalError(kErrorIo);
  }
  if (std::memcmp(header, kArchiveSignature, sizeof kArchiveSignature) != 0) ReportFatalError(kErrorNotArchive);
  if (header[kHeaderVersionOffset] != kArchiveVersion) ReportFatalError(kErrorOtherVersion);
  method = header[kHeaderMethodOffset];
}

void ReadFileTable() {
  const uint32_t entryCount = ReadLittleEndian32(header + kHeaderEntryCountOffset);
  const uint32_t tableOffset = ReadLittleEndian32(header + kHeaderTableOffsetOffset);
  FILE* archiveStream = ArchiveStream();
  uint8_t storedCrc[4];
  if (!SeekArchive(uint64_t{signatureOffset} + kHeaderSize + tableOffset) ||
      std::fread(storedCrc, sizeof storedCrc, 1, archiveStream) != 1) {
    ReportFatalError(kErrorIo);
  }
  ArchiveCrc::Reset();
  ArchiveEntry** tail = &firstEntry;
  for (uint32_t i = 0; i < entryCount; ++i) {
    ArchiveEntry* entry = static_cast<ArchiveEntry*>(platform::AllocateZeroed(1, sizeof(ArchiveEntry)));
    if (entry == nullptr) ReportFatalError(kErrorMemory);
    // Linked at once, so that the list owns it even if the reading fails.
    *tail = entry;
    tail = &entry->next;
    uint8_t record[kEntryRecordSize];
    if (std::fread(record, kEntryRecordSize, 1, archiveStream) != 1) ReportFatalError(kErrorIo);
    if (record[0] != kEntryMarker) ReportFatalError(kErrorHeaderDamage);
    entry->size = ReadBigEndian32(record + kEntrySizeOffset);
    entry->dosDate = ReadBigEndian16(record + kEntryDosDateOffset);
    entry->dosTime = ReadBigEndian16(record + kEntryDosTimeOffset);
    entry->crc = ReadBigEndian32(record + kEntryCrcOffset);
    entry->attributes = ReadBigEndian32(record + kEntryAttributesOffset);
    entry->packedSize = ReadBigEndian32(record + kEntryPackedSizeOffset);
    entry->position = ReadBigEndian32(record + kEntryPositionOffset);
    entry->flags = record[kEntryFlagsOffset];
    const uint16_t nameLength = ReadBigEndian16(record + kEntryNameLengthOffset);
    ArchiveCrc::Update(record, kEntryRecordSize);

    entry->name = static_cast<char*>(platform::Allocate(size_t{nameLength} + 2));
    if (entry->name == nullptr) ReportFatalError(kErrorMemory);
    // A name of 0 bytes counts as a failed read.
    if (nameLength == 0 || std::fread(entry->name, nameLength, 1, archiveStream) != 1) ReportFatalError(kErrorIo);
    ArchiveCrc::Update(reinterpret_cast<const uint8_t*>(entry->name), nameLength);
    entry->name[nameLength] = '\0';
  }
  if (ArchiveCrc::Value() != ReadLittleEndian32(storedCrc)) ReportFatalError(kErrorHeaderDamage);
}

void CloseArchive() {
  ClearSelection();
  FreeEntries();
  CloseArchiveStream();
}

ArchiveEntry* FirstArchiveEntry() { return firstEntry; }
uint8_t ArchiveMethod() { return method; }
uint32_t ArchiveSignatureOffset() { return signatureOffset; }
