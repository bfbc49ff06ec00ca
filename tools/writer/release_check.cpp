#include "tools/writer/release_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/selection.h"
#include "directory/member_image.h"
#include "platform/platform.h"
#include "startup/load_database.h"
#include "startup/payload.h"
#include "tools/common/cp1251.h"
#include "tools/writer/payload_builder.h"

namespace {

// The process exit of the start-up's fatal path, turned into a return.
struct StartupEnded {};

// The start-up's message, as one line of UTF-8.
std::string startupMessage;

void KeepMessage(const char* text, const char* caption, unsigned) {
  if (!startupMessage.empty()) startupMessage += "; ";
  startupMessage += cp1251::ToUtf8(caption) + ": " + cp1251::ToUtf8(text);
}

[[noreturn]] void EndStartup(int) { throw StartupEnded{}; }

// A folder of this check's own in the temporary directory, removed with
// everything in it.
struct PrivateFolder {
  char path[platform::kMaxPath] = "";  // ends in the separator
  ~PrivateFolder() {
    if (path[0] != '\0') platform::RemoveTree(path);
  }
};

// Runs `step` with the start-up's fatal path caught: false, with the
// program's message kept, when it would have ended the process.
template <typename Step>
bool RunCaught(Step step) {
  platform::SetMessageHook(KeepMessage);
  platform::SetExitHook(EndStartup);
  bool done = true;
  try {
    step();
  } catch (const StartupEnded&) {
    done = false;
  }
  platform::SetExitHook(nullptr);
  platform::SetMessageHook(nullptr);
  return done;
}

// The members the program loads; an archive holds each once and nothing
// else.
constexpr const char* kDatabaseMembers[] = {kOrganisationsMember, kResidentialMember, kStreetDictionaryMember,
                                            kHelpMember};

// Reads the file table of the payload of `program` through the program's
// reader and names, in `error`, a member the program does not load or one
// stored twice.
bool HoldsOnlyTheDatabase(const char* program, const std::string& folder, std::string& error) {
  const std::string archiveName = folder + "table.vmo";
  bool written = false;
  std::vector<std::string> names;
  const bool read = RunCaught([&] {
    ReadPayload(program);
    UnscramblePayload();
    written = WriteWholeFile(archiveName, std::vector<uint8_t>(PayloadArchive(), PayloadArchive() + PayloadArchiveSize()));
    ReleasePayload();
    if (!written) return;
    OpenArchive(archiveName.c_str());
    AddSelectionPattern("*");
    ReadFileTable();
    for (const ArchiveEntry* entry = FirstArchiveEntry(); entry != nullptr; entry = entry->next) {
      names.push_back(entry->name);
    }
    CloseArchive();
  });
  if (!read || !written) {
    error = "the payload's file table cannot be read back: " + startupMessage;
    return false;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    bool known = false;
    for (const char* member : kDatabaseMembers) known |= names[i] == member;
    if (!known) {
      error = "the archive holds " + cp1251::ToUtf8(names[i]) + ", which the program does not load";
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (names[j] == names[i]) {
        error = "the archive holds " + names[i] + " twice";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool ReleaseStarts(const std::vector<uint8_t>& release, std::string& error) {
  PrivateFolder made;
  char temporary[platform::kMaxPath];
  if (!platform::GetTempDirectory(temporary, sizeof temporary) ||
      !platform::MakeTempDirectory(temporary, "zdb", made.path)) {
    error = "no folder of its own in the temporary directory to try the release in";
    return false;
  }
  const std::string folder = made.path;
  const std::string program = folder + "release.exe";
  if (!WriteWholeFile(program, release)) {
    error = "cannot write the release to try in " + cp1251::ToUtf8(folder);
    return false;
  }

  // The start-up makes its folder in the user's temporary directory: here,
  // inside the private one.
  const char* previous = std::getenv(platform::kTempDirectoryVariable);
  const std::string previousTemporary = previous != nullptr ? previous : "";
  platform::SetEnvironmentValue(platform::kTempDirectoryVariable, folder.c_str());
  SetExtractionConsole(nullptr);
  startupMessage.clear();
  const bool started = RunCaught([&] {
    LoadDatabase(program.c_str());
    ReleaseMemberImages();
  });
  if (!started) {
    // What the fatal path left allocated.
    ReleaseGroupBuffer();
    ReleasePayload();
  }
  const bool onlyTheDatabase = started && HoldsOnlyTheDatabase(program.c_str(), folder, error);
  SetExtractionConsole(stdout);
  if (previous != nullptr) platform::SetEnvironmentValue(platform::kTempDirectoryVariable, previousTemporary.c_str());

  if (!started) error = "the program would not start with this database: " + startupMessage;
  return started && onlyTheDatabase;
}
