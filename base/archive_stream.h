// The open archive stream and the name it was opened under: the stream
// decoder reads from it, and the fatal path that deletes the archive
// closes it. Kept apart from the reader so that the decoder and the error
// reporting need nothing else of the archive reader.
#pragma once

#include <cstddef>
#include <cstdio>

// The archive stream (nullptr while no archive is open), positioned by the
// extraction driver before each group.
FILE* ArchiveStream();

// The name OpenArchive opened.
const char* CurrentArchiveName();

// Closes the archive stream alone, leaving the lists.
void CloseArchiveStream();

// The name buffer holds this many characters and a terminator; longer
// archive names cannot be opened ("Cannot open archive!").
constexpr size_t kArchiveNameCapacity = 511;

// Records the stream OpenArchive opened and its name (at most
// kArchiveNameCapacity characters).
void SetArchiveStream(FILE* stream, const char* name);
