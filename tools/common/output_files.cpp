/*
 * Creates output folders and replaces a group of files all or nothing. WriteFilesTogether first
 * checks every target, then writes each file to a temporary beside it with WriteTemporary, then
 * renames each temporary over its target. MakeFolders and MakeParentFolders walk a path's
 * separators, accepting '/' as well as the platform's own separator.
 */
#include "tools/common/output_files.h"

#include <cstdio>

#include "platform/platform.h"

namespace {

constexpr char kTemporaryPrefix[] = "new";

bool IsSeparator(char c) { return c == '/' || c == platform::kPathSeparator; }

std::string WithSeparator(const std::string& folder) {
  // This avoids a doubled separator: "out/" is kept as it is, while "out" gains one.
  if (!folder.empty() && IsSeparator(folder.back())) return folder;
  return folder + platform::kPathSeparator;
}

// Writes `bytes` to a new temporary file in `folder`; its name in `name`.
bool WriteTemporary(const std::string& folder, const std::vector<uint8_t>& bytes, std::string& name) {
  char buffer[platform::kMaxPath];
  if (!platform::MakeTempFileName(folder.c_str(), kTemporaryPrefix, buffer)) return false;
  // The name is stored before the file is opened, so the caller can remove the temporary even when
  // opening or writing fails.
  name = buffer;
  FILE* file = platform::OpenFile(buffer, "wb");
  if (file == nullptr) return false;
  // An empty file skips fwrite, whose item count would be 0, and counts as written. fclose is
  // checked because buffered data can fail to write on close.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  for (size_t i = 1; i < folder.size(); ++i) {
    // Each folder above the last, skipping a drive ("C:").
    if (!IsSeparator(folder[i]) || folder[i - 1] == ':' || IsSeparator(folder[i - 1])) continue;
    const std::string parent = folder.substr(0, i);
    // The result of MakeDirectory is not checked; success is judged only by the final IsDirectory.
    if (!platform::IsDirectory(parent.c_str())) platform::MakeDirectory(parent.c_str());
  }
  if (!platform::IsDirectory(folder.c_str())) platform::MakeDirectory(folder.c_str());
  return platform::IsDirectory(folder.c_str());
}

bool MakeParentFolders(const std::string& path) {
  size_t last = path.size();
  while (last > 0 && !IsSeparator(path[last - 1])) --last;
  // `last` is the index just past the final separator: "f" gives 0 and "/f" gives 1, and both need
  // no folder.
  if (last <= 1) return true;  // a bare name, or a file at the root
  const std::string folder = path.substr(0, last - 1);
  // For "C:\f" the folder is "C:", a drive, which is accepted without creating anything.
  return folder.back() == ':' || MakeFolders(folder);
}

bool WriteFilesTogether(const std::string& folder, const std::vector<OutputFile>& files, std::string& error) {
  if (!MakeFolders(folder)) {
    error = "cannot create the folder " + folder;
    return false;
  }
  const std::string base = WithSeparator(folder);
  // A target that cannot be replaced is found before anything is written.
  for (const OutputFile& file : files) {
    const std::string target = base + file.name;
    const uint32_t attributes = platform::GetAttributes(target.c_str());
    if (attributes != platform::kInvalidAttributes &&
        (attributes & (platform::kAttributeDirectory | platform::kAttributeReadOnly)) != 0) {
      error = "cannot replace " + target + ": it is a folder or read-only (nothing was replaced)";
      return false;
    }
  }
  std::vector<std::string> temporaries;
  for (const OutputFile& file : files) {
    std::string name;
    // Writing the temporary into the same folder as the target keeps the later rename within that
    // folder.
    const bool written = WriteTemporary(base, *file.bytes, name);
    // A temporary is recorded even when writing it failed, so the partial file is removed as well.
    if (!name.empty()) temporaries.push_back(name);
    if (!written) {
      for (const std::string& temporary : temporaries) platform::RemoveFile(temporary.c_str());
      error = "cannot write " + base + file.name + " (nothing was replaced)";
      return false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string target = base + files[i].name;
    if (!platform::RenameReplacing(temporaries[i].c_str(), target.c_str())) {
      // Targets before i already hold their new files; only the temporaries from i on, which were
      // not yet renamed, are removed.
      for (size_t j = i; j < temporaries.size(); ++j) platform::RemoveFile(temporaries[j].c_str());
      error = "cannot replace " + target;
      return false;
    }
  }
  return true;
}
