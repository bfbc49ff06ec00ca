// Names between the program and a POSIX file system: the program's paths
// are code page 1251 (what the Windows *A functions take under a Russian
// locale), the file system's are UTF-8. Internal to platform/posix/.
#pragma once

#include <string>

namespace platform {

// A program path for the file system: code page 1251 to UTF-8, and
// backslashes to '/'.
std::string NativePath(const char* path);

// A file-system name or path for the program: UTF-8 to code page 1251; a
// character the code page lacks, or a byte that is not UTF-8, becomes '?'
// (as the *A functions of Windows do).
std::string ProgramPath(const char* native);

}  // namespace platform
