// The extraction driver: walks the file table group by group, decodes or
// copies the selected members, writes them with their attributes and times,
// checks their CRC-32 and writes the progress text to the standard output.
// See docs/archive-format.md.
#pragma once

#include <cstdint>
#include <cstdio>

// Extracts (extract set) or tests (clear) every selected member of the open
// archive into `directory`. keepPaths set: stored paths below the directory,
// directory entries create their folders; clear: the last path component
// only, directory entries skipped. A stored name that is absolute (leading
// separator or drive), has a ".." component or a device name, a path that
// does not fit the 512-byte output path buffer, and a path that passes
// through a link below `directory` end in "I/O error" before anything is
// written for it; so does a member that would overwrite the archive
// itself. Every failure ends the process.
void ExtractMembers(const char* directory, bool extract, bool keepPaths);

// Where the progress text goes: the standard output unless a tool that
// prints results there chooses another stream, or nullptr for none.
void SetExtractionConsole(FILE* stream);

// Frees the group buffer a fatal path left behind (for tests and fuzzing
// that survive the fatal path; the program itself ends there).
void ReleaseGroupBuffer();

// True when the last ExtractMembers met a member whose CRC-32 differed from
// its table entry (the member was written all the same).
bool ExtractionHadCrcErrors();

// The archive stream and the member file, with the ways bytes reach it
// (WriteMemberSlice, CopyStoredMember, DecodeMemberToFile).
#include "archive/member_output.h"
#include "base/archive_stream.h"

// Creates every missing directory of `path` up to its last separator
// (backslash, or '/'); 0 on success, 1 when a directory could not be made.
// The path is unchanged on return.
int MakeParentDirectories(char* path);

#include "archive/console_names.h"

// The output path buffer's size, terminator included.
constexpr size_t kOutputPathCapacity = 512;

// True when a stored name may be written below the extraction directory:
// not empty, no leading separator or drive, no ".." component.
bool IsSafeStoredName(const char* name);

// True when a component of a stored name is a reserved device name of
// Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case,
// with or without an extension, trailing dots or blanks). Such members are
// refused in both builds: an archive made on one system is extracted on
// the other.
bool NamesDevice(const char* name);

// True when a folder of `path` from offset `start` on (the part a stored
// name put there) is a symbolic link or a junction; a missing folder is
// not one. Extraction never writes through such a folder.
bool PassesThroughLink(char* path, size_t start);
