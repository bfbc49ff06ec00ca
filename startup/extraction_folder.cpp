#include "startup/extraction_folder.h"

#include "archive/member_output.h"
#include "base/archive_stream.h"
#include "directory/member_loading.h"
#include "platform/platform.h"
#include "startup/load_database.h"

namespace {

// The folder's path, empty while there is none.
char folder[platform::kMaxPath] = "";

}  // namespace

const char* MakeExtractionFolder() {
  char temporaryDirectory[platform::kMaxPath];
  if (!platform::GetTempDirectory(temporaryDirectory, sizeof temporaryDirectory) ||
      !platform::MakeTempDirectory(temporaryDirectory, kTemporaryArchivePrefix, folder)) {
    folder[0] = '\0';
    MemberLoadFailed();
  }
  platform::SetExitCleanup(RemoveExtractionFolder);
  return folder;
}

void RemoveExtractionFolder() {
  if (folder[0] == '\0') return;
  platform::SetExitCleanup(nullptr);
  // Open files cannot be deleted on Windows.
  CloseMemberOutput();
  CloseArchiveStream();
  platform::RemoveTree(folder);  // nothing more can be done about a failure
  folder[0] = '\0';
}
