// What the fuzz targets share besides the tests' fatal trap
// (tests/support/fatal_catcher.h, through which a fatal path ends a run
// instead of the process): the input written to a file for the readers
// that open files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace fuzz {

// The file `name` in the temporary directory, so that no run leaves a file
// in the tree (in the working folder if there is no temporary directory).
inline std::string InputFilePath(const char* name) {
  char directory[platform::kMaxPath];
  if (!platform::GetTempDirectory(directory, sizeof directory)) return name;
  return std::string(directory) + name;
}

// Replaces the file at `path` with the input; false if it cannot be written.
inline bool WriteInputFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  if (size > 0) std::fwrite(data, size, 1, file);
  std::fclose(file);
  return true;
}

}  // namespace fuzz
