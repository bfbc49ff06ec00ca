#include "base/fatal_error.h"

#include <cstdio>

#include "base/archive_stream.h"
#include "platform/platform.h"

namespace {

// Indexed by ArchiveError. Codes 4, 5, 7 and 8 belong to operations this
// program never performs (creating archives and self-extracting ones).
const char* const kMessages[] = {
    "I/O error",
    "Memory allocation error!",
    "Unexpected end of file!",
    "Cannot open archive!",
    "Incorrect request!",
    "Archive too big (max. 2 Gb)!",
    "Nothing to do!",
    "Unable to append SFX code!",
    "SFX code too big!",
    "Not a Vemo archive!",
    "Archive created with other Vemo version!",
    "Header damage encountered!",
};
constexpr uint8_t kMessageCount = sizeof kMessages / sizeof kMessages[0];

bool keepArchive = false;

constexpr char kFatalTitle[] = "Fatal error!";
constexpr size_t kTextCapacity = 256;

// The text of a code. The argument has no place in it: no message holds a
// conversion, and every caller passes 0.
void FormatText(char (&text)[kTextCapacity], uint8_t code, int32_t) {
  const char* message = ArchiveErrorMessage(code);
  if (message == nullptr) message = kMessages[kErrorIo];
  std::snprintf(text, kTextCapacity, "%s", message);
}

[[noreturn]] void ShowAndExit(const char* text) {
  platform::ShowMessage(text, kFatalTitle, platform::kMessageIconError | platform::kMessageTopMost);
  platform::ExitProcess(1);
}

}  // namespace

const char* ArchiveErrorMessage(uint8_t code) {
  return code < kMessageCount ? kMessages[code] : nullptr;
}

void KeepArchiveOnFatalError(bool keep) { keepArchive = keep; }

void ReportFatalError(uint8_t code, int32_t argument) {
  char text[kTextCapacity];
  FormatText(text, code, argument);
  ShowAndExit(text);
}

void ReportFatalErrorAndDeleteArchive(uint8_t code, int32_t argument) {
  char text[kTextCapacity];
  FormatText(text, code, argument);
  if (ArchiveStream() != nullptr) {
    CloseArchiveStream();
    if (!keepArchive) platform::RemoveFile(CurrentArchiveName());  // a failure is ignored
  }
  ShowAndExit(text);
}
