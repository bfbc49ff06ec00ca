// The extraction driver: groups, members, output files and progress text.
#include "archive/extraction.h"

#include <cstdlib>
#include <cstring>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/selection.h"
#include "base/archive_crc.h"
#include "base/byte_source.h"
#include "base/fatal_error.h"
#include "decoder/stream_decoder.h"
#include "platform/platform.h"

namespace {

// The driver's state during one ExtractMembers.
char outputPath[kOutputPathCapacity];
size_t prefixLength = 0;  // the directory and its separator
bool crcErrors = false;
bool extracting = false;
bool keepingPaths = false;
// The group being cut into members; freed after the group, or by
// ReleaseGroupBuffer when a fatal path left it.
uint8_t* groupBuffer = nullptr;
FILE* console = stdout;
bool consoleChosen = false;

// Where the progress text goes now (nullptr: nowhere).
FILE* ConsoleStream() { return consoleChosen ? console : stdout; }

// The progress text, written like printf.
template <typename... Values>
void Progress(const char* format, Values... values) {
  if (FILE* stream = ConsoleStream()) std::fprintf(stream, format, values...);
}
void Progress(const char* text) {
  if (FILE* stream = ConsoleStream()) std::fputs(text, stream);
}

// Extra bytes allocated after a stored group's data.
constexpr uint32_t kGroupBufferSlack = 100;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDirectoryEntry(const ArchiveEntry& entry) { return (entry.attributes & kDirectoryAttribute) != 0; }

// The part of a stored name that lands below the directory.
const char* MemberPath(const char* name) {
  if (keepingPaths) return name;
  const char* last = name;
  for (const char* p = name; *p != '\0'; ++p) {
    if (IsSeparator(*p)) last = p + 1;
  }
  return last;
}

void SeekArchiveTo(uint32_t position) {
  if (position > static_cast<uint32_t>(0x7FFFFFFF) ||
      std::fseek(ArchiveStream(), static_cast<long>(position), SEEK_SET) != 0) {
    ReportFatalError(kErrorIo);
  }
}

// Announces the entry and puts its output path after the directory prefix.
// False when nothing more is to be done for it (a directory entry).
bool PrepareEntry(const ArchiveEntry& entry) {
  char field[kNameFieldColumns + 1];
  LayOutNameField(field, entry.name);
  Progress("\r -> ");
  // Shown as text only, in the console's encoding.
  if (FILE* stream = ConsoleStream()) WriteConsoleName(stream, field, kProgressEncoding);
  Progress(" ");

  if (extracting && (!IsSafeStoredName(entry.name) || NamesDevice(entry.name))) ReportFatalError(kErrorIo);
  const char* memberPath = MemberPath(entry.name);
  const size_t memberLength = std::strlen(memberPath);
  const bool directory = IsDirectoryEntry(entry);
  if (directory && !keepingPaths) return false;
  // Room for the path, a directory's trailing separator and the terminator.
  if (prefixLength + memberLength + (directory ? 1 : 0) + 1 > kOutputPathCapacity) ReportFatalError(kErrorIo);
  std::memcpy(outputPath + prefixLength, memberPath, memberLength + 1);
  if (directory) std::strcpy(outputPath + prefixLength + memberLength, "\\");
  if (extracting) {
    // Links already in the target are never followed out of it.
    if (PassesThroughLink(outputPath, prefixLength)) ReportFatalError(kErrorIo);
    if (MakeParentDirectories(outputPath) != 0) ReportFatalError(kErrorIo);
  }
  return !directory;
}

void CreateOutputFile() {
  if (!OpenMemberOutput(outputPath)) ReportFatalError(kErrorIo);
}

// Closes the member file and gives it the entry's attributes and time. The
// time cannot be set on a read-only member (its open fails after the first
// attributes call), which then keeps the time of its writing.
void FinishOutputFile(const ArchiveEntry& entry) {
  CloseMemberOutput();
  platform::SetAttributes(outputPath, entry.attributes);
  platform::FileTime time;
  if (platform::DosDateTimeToFileTime(entry.dosDate, entry.dosTime, &time)) platform::SetFileTimes(outputPath, time);
  platform::SetAttributes(outputPath, entry.attributes);
}

void CheckMemberCrc(const ArchiveEntry& entry) {
  if (ArchiveCrc::Value() != entry.crc) crcErrors = true;
}

void ExtractSingleEntry(const ArchiveEntry& entry) {
  if (!PrepareEntry(entry)) return;
  SeekArchiveTo(entry.position);
  if (extracting) CreateOutputFile();
  if (entry.size == 0) {
    ArchiveCrc::Reset();
  } else if (entry.flags & kEntryStored) {
    CopyStoredMember(entry.size, extracting);
  } else {
    SetStreamMethod(ArchiveMethod());
    UseFileByteSource(ArchiveStream());
    DecodeMemberToFile(entry.size, extracting);
  }
  CheckMemberCrc(entry);
  if (extracting) FinishOutputFile(entry);
}

void ExtractGroup(const ArchiveEntry& first, uint32_t count) {
  SeekArchiveTo(first.position);
  uint8_t*& buffer = groupBuffer;
  uint64_t groupLength = 0;
  if (first.flags & kEntryStored) {
    // A stored group longer than the whole file cannot be read; a damaged
    // table must not make us ask for up to 4 GiB first.
    const long archiveLength = platform::FileLength(ArchiveStream());
    if (archiveLength < 0 || first.packedSize > static_cast<unsigned long>(archiveLength)) ReportFatalError(kErrorIo);
    buffer = static_cast<uint8_t*>(platform::Allocate(uint64_t{first.packedSize} + kGroupBufferSlack));
    if (buffer == nullptr) ReportFatalError(kErrorMemory);
    if (first.packedSize > 0 && std::fread(buffer, first.packedSize, 1, ArchiveStream()) != 1) {
      ReportFatalError(kErrorIo);
    }
    groupLength = first.packedSize;
  } else {
    SetStreamMethod(ArchiveMethod());
    UseFileByteSource(ArchiveStream());
    buffer = DecodeGroup();
    groupLength = DecodedGroupLength();
  }
  const ArchiveEntry* entry = &first;
  for (uint32_t i = 0; i < count; ++i, entry = entry->next) {
    if (!IsEntrySelected(*entry)) continue;
    if (!PrepareEntry(*entry)) continue;
    const uint32_t offset = (i == 0) ? 0 : entry->position;
    // A slice beyond the group's data means a table that does not fit it.
    if (uint64_t{offset} + entry->size > groupLength) ReportFatalError(kErrorHeaderDamage);
    if (extracting) CreateOutputFile();
    WriteMemberSlice(buffer, offset, entry->size, extracting);
    CheckMemberCrc(*entry);
    if (extracting) FinishOutputFile(*entry);
  }
  std::free(buffer);
  buffer = nullptr;
}

}  // namespace

void ExtractMembers(const char* directory, bool extract, bool keepPaths) {
  crcErrors = false;
  extracting = extract;
  keepingPaths = keepPaths;
  prefixLength = std::strlen(directory);
  if (prefixLength + 2 > kOutputPathCapacity) ReportFatalError(kErrorIo);
  std::memcpy(outputPath, directory, prefixLength + 1);
  if (prefixLength > 0 && !IsSeparator(outputPath[prefixLength - 1])) {
    outputPath[prefixLength++] = '\\';
    outputPath[prefixLength] = '\0';
  }

  Progress("Decompressing...\n");
  ArchiveEntry* entry = FirstArchiveEntry();
  if (entry == nullptr) ReportFatalError(kErrorNothingToDo);

  long entryCount = 0;
  while (entry != nullptr) {
    // The group: this entry and every following one that continues it.
    uint32_t count = 1;
    bool anySelected = IsEntrySelected(*entry);
    ArchiveEntry* next = entry->next;
    while (next != nullptr && (next->flags & kEntryContinuesGroup)) {
      anySelected = anySelected || IsEntrySelected(*next);
      ++count;
      next = next->next;
    }
    if (anySelected) {
      if (count == 1) {
        ExtractSingleEntry(*entry);
      } else {
        ExtractGroup(*entry, count);
      }
    }
    entryCount += count;
    entry = next;
  }

  if (crcErrors) Progress("\nSeveral CRC errors detected.");
  Progress("\n%s %ld file(s) in ", extract ? "Decompressed" : "Tested", entryCount);
  if (FILE* stream = ConsoleStream()) std::fflush(stream);
}

void SetExtractionConsole(FILE* stream) {
  console = stream;
  consoleChosen = true;
}

void ReleaseGroupBuffer() {
  std::free(groupBuffer);
  groupBuffer = nullptr;
}

bool ExtractionHadCrcErrors() { return crcErrors; }
