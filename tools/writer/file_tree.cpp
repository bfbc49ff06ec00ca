/*
 * Turns command-line paths into archive member groups by walking the disk. GatherTree turns each
 * path into a stored name with StoredName and hands it to Gather. Gather sorts out the entry's
 * kind, stamps its attributes and time through StampFromDisk, and recurses into folders through
 * ListChildren in sorted order. Each file or folder becomes a one-member group, appended in walk
 * order with a folder before its contents. Skipped entries go through the file-level skippedPaths
 * pointer, which GatherTree sets at the start of each call before any Gather runs.
 */
#include "tools/writer/file_tree.h"

#include <algorithm>

#include "archive/extraction.h"
#include "platform/platform.h"
#include "tools/writer/payload_builder.h"

namespace {

// 1980-01-01 00:00:00, the earliest DOS time.
constexpr uint16_t kEarliestDosDate = (1 << 5) | 1;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The stored form of a path given on the command line.
std::string StoredName(const std::string& path) {
  // Example: "./docs/a/" becomes ".\docs\a\", then "docs\a\", then "docs\a". A lone "." stays ".",
  // because both loops need a longer name, and GatherTree relies on that to spot "everything
  // here".
  std::string name = path;
  std::replace(name.begin(), name.end(), '/', '\\');
  while (name.size() >= 2 && name[0] == '.' && name[1] == '\\') name.erase(0, 2);
  while (name.size() > 1 && IsSeparator(name.back())) name.pop_back();
  return name;
}

// When the disk time cannot be read or has no DOS form, the earliest DOS time is used instead, so
// every member still carries a stamp.
void StampFromDisk(const std::string& path, WriterMember& member) {
  member.attributes = platform::GetAttributes(path.c_str());
  platform::FileTime time;
  if (!platform::GetFileWriteTime(path.c_str(), &time) ||
      !platform::FileTimeToDosDateTime(time, &member.dosDate, &member.dosTime)) {
    member.dosDate = kEarliestDosDate;
    member.dosTime = 0;
  }
}

// The names in a folder, in byte order (none when it cannot be read).
std::vector<std::string> ListChildren(const std::string& path, bool* readable = nullptr) {
  // The listing arrives through a callback with the vector as its context. Sorting afterwards
  // makes the member order independent of the order the file system reports.
  std::vector<std::string> children;
  const bool listed = platform::ListDirectory(
      path.c_str(),
      [](const char* child, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(child); },
      &children);
  if (readable != nullptr) *readable = listed;
  std::sort(children.begin(), children.end());
  return children;
}

// Where GatherTree notes what it skips (nullptr: nowhere).
std::vector<std::string>* skippedPaths = nullptr;

// Skips `path` with the reason; the gathering goes on.
bool Skip(const std::string& path, const char* why) {
  // Returning true lets the caller go on as if the entry had been gathered.
  if (skippedPaths != nullptr) skippedPaths->push_back(path + ": " + why);
  return true;
}

// A missing entry ends the whole gathering, while links to folders and special files are only
// noted and passed over. A file that cannot be read also ends it.
bool Gather(const std::string& path, const std::string& name, std::vector<WriterGroup>& groups, std::string& error) {
  switch (platform::GetEntryKind(path.c_str())) {
    case platform::EntryKind::kMissing:
      error = "cannot find " + path;
      return false;
    case platform::EntryKind::kDirectoryLink:
      return Skip(path, "a link to a folder, not followed");
    case platform::EntryKind::kOther:
      return Skip(path, "not a regular file or folder");
    case platform::EntryKind::kFile:
    case platform::EntryKind::kDirectory:
      break;
  }
  const uint32_t attributes = platform::GetAttributes(path.c_str());
  WriterGroup group;
  group.members.emplace_back();
  WriterMember& member = group.members.back();
  member.name = name;
  StampFromDisk(path, member);
  // Whether the entry is a folder or a file is decided by the attribute bit, not by the entry kind
  // returned above.
  if (attributes & platform::kAttributeDirectory) {
    // The folder's own group goes in before the recursion, so its directory entry precedes
    // everything beneath it.
    groups.push_back(group);
    bool readable = false;
    const std::vector<std::string> children = ListChildren(path, &readable);
    if (!readable) {
      error = "cannot read the folder " + path;
      return false;
    }
    for (const std::string& child : children) {
      // A POSIX name may hold a backslash, which would read as a separator.
      if (child.find('\\') != std::string::npos) {
        error = "cannot store a name with a backslash: " + path + platform::kPathSeparator + child;
        return false;
      }
      // Stored names always join with a backslash, whatever the host separator; the disk path uses
      // the platform's separator.
      if (!Gather(path + platform::kPathSeparator + child, name + '\\' + child, groups, error)) return false;
    }
    return true;
  }
  if (!ReadWholeFile(path, member.data)) {
    error = "cannot read " + path;
    return false;
  }
  // The file's group is pushed only after its data has been read into `member`, because push_back
  // stores a copy of `group`.
  groups.push_back(group);
  return true;
}

}  // namespace

bool GatherTree(const std::string& base, const std::vector<std::string>& paths, std::vector<WriterGroup>& groups,
                std::string& error, std::vector<std::string>* skipped) {
  // Replaced on every call, so a list given to an earlier call is no longer written to.
  skippedPaths = skipped;
  groups.clear();
  for (const std::string& path : paths) {
    const std::string name = StoredName(path);
    // Trailing separators are stripped from the disk path too, but one character is always kept,
    // so a root "/" survives.
    std::string diskPath = base.empty() ? path : base + platform::kPathSeparator + path;
    while (diskPath.size() > 1 && IsSeparator(diskPath.back())) diskPath.pop_back();
    // "." expands to the children of the base folder, each stored under its bare name. A folder
    // that cannot be listed yields no children and no error here.
    if (name == ".") {
      std::vector<std::string> children = ListChildren(diskPath);
      for (const std::string& child : children) {
        if (!Gather(diskPath + platform::kPathSeparator + child, child, groups, error)) return false;
      }
      continue;
    }
    // Checked before anything is read from disk, so a refused path adds no groups.
    if (!IsSafeStoredName(name.c_str())) {
      error = "only relative paths without \"..\" can be stored: " + path;
      return false;
    }
    if (!Gather(diskPath, name, groups, error)) return false;
  }
  return true;
}
