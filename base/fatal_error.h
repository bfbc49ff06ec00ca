// The fatal errors of the archive reader, the stream decoder and the models:
// one message box titled "Fatal error!" (top-most, error icon), then exit(1).
// See docs/archive-format.md for which failure uses which code.
#pragma once

#include <cstdint>

enum ArchiveError : uint8_t {
  kErrorIo = 0,                // "I/O error"
  kErrorMemory = 1,            // "Memory allocation error!"
  kErrorUnexpectedEnd = 2,     // "Unexpected end of file!"
  kErrorCannotOpen = 3,        // "Cannot open archive!"
  kErrorIncorrectRequest = 4,  // never raised by this program
  kErrorTooBig = 5,            // never raised by this program
  kErrorNothingToDo = 6,       // "Nothing to do!"
  kErrorSfxAppend = 7,         // never raised by this program
  kErrorSfxTooBig = 8,         // never raised by this program
  kErrorNotArchive = 9,        // "Not a Vemo archive!"
  kErrorOtherVersion = 10,     // "Archive created with other Vemo version!"
  kErrorHeaderDamage = 11,     // "Header damage encountered!"
};

// The message of a code (ASCII), or nullptr for a code above 11.
const char* ArchiveErrorMessage(uint8_t code);

// Shows the message and ends the process with exit code 1.
[[noreturn]] void ReportFatalError(uint8_t code, int32_t argument = 0);

// Closes the archive stream and deletes the archive file first; may be
// called only while the archive is open.
[[noreturn]] void ReportFatalErrorAndDeleteArchive(uint8_t code, int32_t argument = 0);

// The program's archive is a temporary file of its own, which the reporter
// above deletes. A tool that reads the user's archives turns the deletion
// off with this (the stream is still closed first).
void KeepArchiveOnFatalError(bool keep);
