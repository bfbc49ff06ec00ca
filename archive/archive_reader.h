// Opening an archive, reading and checking its file table, closing it. See
// docs/archive-format.md. Single-instance state: one archive at a time.
// Every failure ends the process through base/fatal_error.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "archive/archive_entry.h"
#include "base/archive_stream.h"

// Opens `name`, or `name` + ".vmo" when that fails (a name already ending in
// ".vmo" in any case is not extended), with sharing denied and a 256 KiB
// stream buffer; finds the signature within the first 555000 bytes and
// checks the header. Empties the entry and selection lists.
void OpenArchive(const char* name);

// Reads the file table of the open archive into the entry list and checks
// its CRC.
void ReadFileTable();

// Frees the selection list and the entry list and closes the archive.
void CloseArchive();

// The head of the entry list (nullptr when empty), the method byte of the
// header and the signature offset.
ArchiveEntry* FirstArchiveEntry();
uint8_t ArchiveMethod();
uint32_t ArchiveSignatureOffset();
