#include "tools/writer/release_check.h"

#include <cstdio>
#include <cstdlib>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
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

std::string Join(const std::string& folder, const char* name) { return folder + platform::kPathSeparator + name; }

struct Listing {
  std::string folder;
  std::vector<std::string> names;
};

std::vector<std::string> NamesIn(const std::string& folder) {
  Listing listing{folder, {}};
  platform::ListDirectory(
      folder.c_str(), [](const char* name, void* context) { static_cast<Listing*>(context)->names.push_back(name); },
      &listing);
  return listing.names;
}

// Removes a folder that this check made, with everything in it.
void RemoveTree(const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) {
    const std::string path = Join(folder, name.c_str());
    if (platform::IsDirectory(path.c_str())) {
      RemoveTree(path);
    } else {
      platform::RemoveFile(path.c_str());
    }
  }
  platform::RemoveEmptyDirectory(folder.c_str());
}

// The private folder: a reserved unique name in the temporary directory,
// and a folder of that name with ".d" added.
struct PrivateFolder {
  std::string reserved;
  std::string folder;
  ~PrivateFolder() {
    if (!folder.empty()) RemoveTree(folder);
    if (!reserved.empty()) platform::RemoveFile(reserved.c_str());
  }
};

bool MakePrivateFolder(PrivateFolder& made) {
  char temporary[platform::kMaxPath];
  char reserved[platform::kMaxPath];
  if (!platform::GetTempDirectory(temporary, sizeof temporary) ||
      !platform::MakeTempFileName(temporary, "zdb", reserved)) {
    return false;
  }
  made.reserved = reserved;
  if (!platform::MakeDirectory((made.reserved + ".d").c_str())) return false;
  made.folder = made.reserved + ".d";
  return true;
}

}  // namespace

bool ReleaseStarts(const std::vector<uint8_t>& release, std::string& error) {
  PrivateFolder made;
  if (!MakePrivateFolder(made)) {
    error = "no private folder in the temporary directory to try the release in";
    return false;
  }
  const std::string program = Join(made.folder, "release.exe");
  const std::string extraction = Join(made.folder, "temp");
  if (!WriteWholeFile(program, release) || !platform::MakeDirectory(extraction.c_str())) {
    error = "cannot write the release to try in " + made.folder;
    return false;
  }

  // The start-up writes into the user's temporary directory: here, the
  // private one.
  const char* previous = std::getenv(platform::kTempDirectoryVariable);
  const std::string previousTemporary = previous != nullptr ? previous : "";
  platform::SetEnvironmentValue(platform::kTempDirectoryVariable, (extraction + platform::kPathSeparator).c_str());
  platform::SetMessageHook(KeepMessage);
  platform::SetExitHook(EndStartup);
  SetExtractionConsole(nullptr);
  startupMessage.clear();
  bool started = true;
  try {
    LoadDatabase(program.c_str());
    ReleaseMemberImages();
  } catch (const StartupEnded&) {
    // What the fatal path left open or allocated.
    CloseArchive();
    ReleaseGroupBuffer();
    ReleasePayload();
    started = false;
  }
  SetExtractionConsole(stdout);
  platform::SetExitHook(nullptr);
  platform::SetMessageHook(nullptr);
  if (previous != nullptr) platform::SetEnvironmentValue(platform::kTempDirectoryVariable, previousTemporary.c_str());

  if (!started) {
    error = "the program would not start with this database: " + startupMessage;
    return false;
  }
  const std::vector<std::string> left = NamesIn(extraction);
  if (!left.empty()) {
    error = "the program would leave files in the temporary directory at every start: the archive holds " +
            cp1251::ToUtf8(left[0]) + ", which it does not load";
    return false;
  }
  return true;
}
