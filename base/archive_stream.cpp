/*
 * Keeps the single open archive stream and a bounded copy of its name for the fatal-error path.
 */
#include "base/archive_stream.h"

#include <cstring>

namespace {
FILE* archiveStream = nullptr;
char archiveName[kArchiveNameCapacity + 1];
}  // namespace

FILE* ArchiveStream() { return archiveStream; }

const char* CurrentArchiveName() { return archiveName; }

void CloseArchiveStream() {
  if (archiveStream != nullptr) std::fclose(archiveStream);
  archiveStream = nullptr;
}

void SetArchiveStream(FILE* stream, const char* name) {
  archiveStream = stream;
  // strncpy leaves a name this long or longer unterminated; the next line ends it.
  std::strncpy(archiveName, name, kArchiveNameCapacity);
  archiveName[kArchiveNameCapacity] = '\0';
}
