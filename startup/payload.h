// The payload: the database archive appended to the end of an executable,
// scrambled, followed by four check bytes (docs/payload-format.md).
// ReadPayload reads it, UnscramblePayload restores and checks the archive.
// Every failure shows its message (caption "Ошибка", error icon) and ends
// the process with exit code 1.
#pragma once

#include <cstddef>
#include <cstdint>

// The archive size when a file carries no payload size record (the size the
// program was first built for).
constexpr uint32_t kDefaultArchiveSize = 229858;
// The check bytes after the scrambled archive: the key, and the archive's
// CRC-32 read big-endian.
constexpr uint32_t kCheckByteCount = 4;

// The payload size record: a 16-byte marker followed by the archive size
// (32-bit, little-endian). The program carries one, holding
// kDefaultArchiveSize; the payload builder finds the marker in the
// executable it appends to and writes the real size there, so that one
// executable carries an archive of any size. The reader takes the first
// record in the file; without one, kDefaultArchiveSize applies.
constexpr size_t kPayloadMarkerLength = 16;
constexpr size_t kPayloadRecordLength = kPayloadMarkerLength + 4;

// The marker's bytes. They appear in plain form only in the record itself
// (the payload builder and the reader unmask them at run time), so a tool
// that links both still carries one record.
void GetPayloadMarker(uint8_t marker[kPayloadMarkerLength]);

// Offset of the first record in `bytes`, or -1.
long FindPayloadRecord(const uint8_t* bytes, size_t length);

// Reads the payload from the end of the file `path` (the program passes its
// own executable): the size from the file's record, then size + 4 bytes
// from the file's end into the payload buffer.
void ReadPayload(const char* path);

// Unscrambles the payload buffer in place and checks the CRC-32; afterwards
// PayloadArchive() holds PayloadArchiveSize() bytes of checked archive.
void UnscramblePayload();

uint8_t* PayloadArchive();
uint32_t PayloadArchiveSize();

// Gives the payload buffer back.
void ReleasePayload();
