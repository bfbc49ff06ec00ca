// A folder of the build tree that a test owns: created empty, with helpers
// to write, read and list files through the platform layer (so names in
// code page 1251 work in both builds).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace scratch {

inline std::string Join(const std::string& directory, const std::string& name) {
  if (!directory.empty() && (directory.back() == '/' || directory.back() == '\\')) return directory + name;
  return directory + platform::kPathSeparator + name;
}

inline std::vector<std::string> List(const std::string& directory) {
  std::vector<std::string> names;
  platform::ListDirectory(
      directory.c_str(),
      [](const char* name, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(name); },
      &names);
  return names;
}

// Removes a file or a whole tree, read-only members included; links inside
// are removed, never followed.
inline void RemoveTree(const std::string& path) { platform::RemoveTree(path.c_str()); }

// ZORVIK_BINARY_DIR/scratch/<name>, emptied; without a trailing separator.
inline std::string Fresh(const std::string& name) {
  std::string base = Join(ZORVIK_BINARY_DIR, "scratch");
  platform::MakeDirectory(base.c_str());
  std::string path = Join(base, name);
  RemoveTree(path);
  platform::MakeDirectory(path.c_str());
  return path;
}

inline bool WriteFile(const std::string& path, const std::string& bytes) {
  FILE* file = platform::OpenFile(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool done = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
  return std::fclose(file) == 0 && done;
}

inline bool ReadFile(const std::string& path, std::string& bytes) {
  FILE* file = platform::OpenFile(path.c_str(), "rb");
  if (file == nullptr) return false;
  bytes.clear();
  char piece[65536];
  size_t got;
  while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) bytes.append(piece, got);
  std::fclose(file);
  return true;
}

inline bool Exists(const std::string& path) {
  return platform::GetAttributes(path.c_str()) != platform::kInvalidAttributes;
}

}  // namespace scratch
