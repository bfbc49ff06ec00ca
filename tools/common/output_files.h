// Output folders and files of the tools. Paths are the program's (code page
// 1251, as the platform layer takes them; see command_line.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Creates `folder` and every missing folder above it; true when it exists
// as a folder afterwards.
bool MakeFolders(const std::string& folder);

// Creates the folders above the file `path` that are missing; true when
// its folder exists afterwards (a bare name needs none).
bool MakeParentFolders(const std::string& path);

// One file to write: its name inside the folder and its bytes.
struct OutputFile {
  std::string name;
  const std::vector<uint8_t>* bytes;
};

// Writes every file into `folder` (created when missing), or none: each is
// first written to a new temporary file beside its target, and only when
// all are written are they renamed into place. On a failure the temporary
// files are removed, the targets are left as they were, and `error` says
// what failed.
bool WriteFilesTogether(const std::string& folder, const std::vector<OutputFile>& files, std::string& error);
