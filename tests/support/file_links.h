// Hard and symbolic links for the tests, made with the system's own calls
// (the platform layer itself never makes links). False when the system or
// its file system cannot make them; a test then skips that case.
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "platform/platform.h"

namespace file_links {

inline std::string Native(std::string path) {
  platform::ToNativePath(&path[0]);
  return path;
}

// A second name `link` for the existing file `target`.
inline bool MakeHardLink(const std::string& target, const std::string& link) {
#ifdef _WIN32
  return CreateHardLinkA(link.c_str(), target.c_str(), nullptr) != 0;
#else
  return ::link(Native(target).c_str(), Native(link).c_str()) == 0;
#endif
}

// A symbolic link `link` to `target` (a file, or a folder when `folder`).
inline bool MakeSymbolicLink(const std::string& target, const std::string& link, bool folder) {
#ifdef _WIN32
  // Vista and later only, so looked up rather than linked (the build
  // targets XP).
  using CreateLink = BOOLEAN(WINAPI*)(const char*, const char*, DWORD);
  constexpr DWORD kDirectoryLink = 1;  // SYMBOLIC_LINK_FLAG_DIRECTORY
  const auto create = reinterpret_cast<CreateLink>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkA")));
  return create != nullptr && create(link.c_str(), target.c_str(), folder ? kDirectoryLink : 0) != 0;
#else
  (void)folder;
  return ::symlink(Native(target).c_str(), Native(link).c_str()) == 0;
#endif
}

}  // namespace file_links
