/*
 * Builds the payload appended to an executable and removes old payloads. ScramblePayload makes a
 * payload, and IsPayload undoes the same transform to recognise one. LengthWithoutPayload reads
 * the tail length from the executable's payload size record and peels off tails that match.
 * AttachPayload truncates with that length, writes the new size into the record and appends the
 * new payload. The file helpers wrap these for paths.
 */
#include "tools/writer/payload_builder.h"

#include <cstdio>

#include "startup/payload.h"
#include "platform/platform.h"
#include "tools/writer/archive_writer.h"

std::vector<uint8_t> ScramblePayload(const std::vector<uint8_t>& archive) {
  // The key is the CRC taken big-endian: a CRC of 0x11223344 gives the key bytes 11 22 33 44.
  const uint32_t crc = Crc32(archive.data(), archive.size());
  const uint8_t key[kCheckByteCount] = {static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16),
                                        static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
  // Byte i of the payload is archive byte size-1-i, XOR-ed with key byte i mod 4 below.
  std::vector<uint8_t> payload(archive.rbegin(), archive.rend());
  for (size_t i = 0; i < payload.size(); ++i) payload[i] ^= key[i % kCheckByteCount];
  payload.insert(payload.end(), key, key + kCheckByteCount);
  return payload;
}

namespace {

// The archive size that the executable's record holds, or the default.
uint32_t RecordedArchiveSize(const std::vector<uint8_t>& executable, long record) {
  if (record < 0) return kDefaultArchiveSize;
  // The size field follows the marker, least significant byte first.
  const uint8_t* field = executable.data() + record + kPayloadMarkerLength;
  return static_cast<uint32_t>(field[0]) | static_cast<uint32_t>(field[1]) << 8 |
         static_cast<uint32_t>(field[2]) << 16 | static_cast<uint32_t>(field[3]) << 24;
}

// True when the `length` bytes before `end` are a payload of an archive of
// `archiveSize` bytes: unscrambled, its CRC-32 equals its check bytes.
bool IsPayload(const uint8_t* bytes, size_t length, size_t end, uint32_t archiveSize) {
  // `end` must leave room for the archive and its check bytes and must lie inside the file.
  if (end < static_cast<size_t>(archiveSize) + kCheckByteCount || length < end) return false;
  const uint8_t* payload = bytes + end - archiveSize - kCheckByteCount;
  const uint8_t* key = payload + archiveSize;
  std::vector<uint8_t> archive(archiveSize);
  // Undoes ScramblePayload: payload[i] was archive[size-1-i] XOR key[i mod 4].
  for (uint32_t i = 0; i < archiveSize; ++i) archive[archiveSize - 1 - i] = payload[i] ^ key[i % kCheckByteCount];
  const uint32_t crc = Crc32(archive.data(), archive.size());
  return crc == (static_cast<uint32_t>(key[0]) << 24 | static_cast<uint32_t>(key[1]) << 16 |
                 static_cast<uint32_t>(key[2]) << 8 | key[3]);
}

}  // namespace

size_t LengthWithoutPayload(const std::vector<uint8_t>& executable) {
  const long record = FindPayloadRecord(executable.data(), executable.size());
  const uint32_t archiveSize = RecordedArchiveSize(executable, record);
  // The program itself, record included, ends where the payload starts.
  const size_t programEnd = record < 0 ? 1 : static_cast<size_t>(record) + kPayloadRecordLength;
  size_t length = executable.size();
  // Payloads appended one after another (by builders that did not replace)
  // all go.
  while (length >= programEnd + archiveSize + kCheckByteCount &&
         IsPayload(executable.data(), executable.size(), length, archiveSize)) {
    length -= archiveSize + kCheckByteCount;
  }
  return length;
}

std::vector<uint8_t> PayloadCarrier() {
  // The marker comes first and the rest is zero, so the size field reads 0 until AttachPayload
  // fills it.
  std::vector<uint8_t> carrier(kPayloadRecordLength, 0);
  GetPayloadMarker(carrier.data());
  return carrier;
}

bool AttachPayload(const std::vector<uint8_t>& executable, const std::vector<uint8_t>& archive,
                   std::vector<uint8_t>& result, std::string& error) {
  // Keeps the archive size plus the four check bytes within 32 bits.
  if (archive.size() > 0xFFFFFFFFu - kCheckByteCount) {
    error = "the archive is too large for a payload";
    return false;
  }
  // Any old payload goes before the record is looked for, so the search runs on the bare program.
  result.assign(executable.begin(), executable.begin() + static_cast<long>(LengthWithoutPayload(executable)));
  const long record = FindPayloadRecord(result.data(), result.size());
  if (record >= 0) {
    uint8_t* field = result.data() + record + kPayloadMarkerLength;
    // Written least significant byte first, as RecordedArchiveSize reads it.
    for (int i = 0; i < 4; ++i) field[i] = static_cast<uint8_t>(archive.size() >> (8 * i));
  } else if (archive.size() != kDefaultArchiveSize) {
    error = "the executable has no payload size record, so its archive must have exactly " +
            std::to_string(kDefaultArchiveSize) + " bytes (this one has " + std::to_string(archive.size()) + ")";
    return false;
  }
  const std::vector<uint8_t> payload = ScramblePayload(archive);
  result.insert(result.end(), payload.begin(), payload.end());
  return true;
}

// An empty file succeeds with empty `bytes`; otherwise the whole length is read in one fread.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* file = platform::OpenFile(path.c_str(), "rb");
  if (file == nullptr) return false;
  const long length = platform::FileLength(file);
  bool done = length >= 0;
  if (done) {
    bytes.resize(static_cast<size_t>(length));
    done = length == 0 || std::fread(bytes.data(), bytes.size(), 1, file) == 1;
  }
  std::fclose(file);
  return done;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = platform::OpenFile(path.c_str(), "wb");
  if (file == nullptr) return false;
  // The result of fclose counts too, so a failure while flushing at close is reported.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
  return std::fclose(file) == 0 && written;
}

bool AttachPayloadFiles(const std::string& executablePath, const std::string& archivePath,
                        const std::string& outputPath, std::string& error) {
  std::vector<uint8_t> executable, archive, result;
  if (!ReadWholeFile(executablePath, executable)) {
    error = "cannot read " + executablePath;
    return false;
  }
  if (!ReadWholeFile(archivePath, archive)) {
    error = "cannot read " + archivePath;
    return false;
  }
  if (!AttachPayload(executable, archive, result, error)) return false;
  // The output is written only after both reads and the attach succeed.
  if (!WriteWholeFile(outputPath, result)) {
    error = "cannot write " + outputPath;
    return false;
  }
  return true;
}
