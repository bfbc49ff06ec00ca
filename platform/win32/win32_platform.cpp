// Win32 implementation of the platform services.
#include <windows.h>
#include <share.h>
#include <io.h>
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hooks.h"

namespace platform {

void ShowSystemMessage(const char* text, const char* caption, unsigned style) {
  UINT flags = MB_OK;
  if (style & kMessageIconError) flags |= MB_ICONERROR;
  if (style & kMessageTopMost) flags |= MB_TOPMOST;
  MessageBoxA(nullptr, text, caption, flags);
}

void ToNativePath(char*) {}

FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

FILE* OpenFileExclusive(const char* path, const char* mode) {
  return _fsopen(path, mode, _SH_DENYRW);
}

long FileLength(FILE* file) { return _filelength(_fileno(file)); }

bool RemoveFile(const char* path) { return DeleteFileA(path) != 0; }

bool RenameReplacing(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

static FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool GetFileIdentity(FILE* file, FileIdentity* identity) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  BY_HANDLE_FILE_INFORMATION info;
  if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return false;
  *identity = IdentityOf(info);
  return true;
}

FILE* CreateOutputFile(const char* path, const FileIdentity* keep) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link or junction itself instead of
  // what it points to, and it is refused below; so is anything that is not
  // a disk file (a device). OPEN_ALWAYS does not truncate: that waits until
  // the file is known not to be the one to keep. The sharing is fopen's.
  HANDLE handle = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info;
  bool usable = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
                (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  if (usable && keep != nullptr) usable = !IsSameFile(IdentityOf(info), *keep);
  if (usable) usable = SetEndOfFile(handle) != 0;  // the position is 0 after the open
  const int fd = usable ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY) : -1;
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) _close(fd);
  return file;
}

bool IsLink(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool UseLargeStreamBuffer(FILE* file) {
  return std::setvbuf(file, nullptr, _IOFBF, kStreamBufferSize) == 0;
}

// ---------------------------------------------------------------------------

namespace {

// The longest path the wide functions give.
constexpr DWORD kMaxWidePath = 32768;

// An ANSI spelling of an existing path for the program's char paths: the
// path itself when the code page has every character of it, else its short
// (8.3) alias, whose names are plain ASCII. False when neither fits `size`
// or has an ANSI form (a volume without short names).
bool AnsiPathOf(const wchar_t* path, char* buffer, size_t size) {
  BOOL lossy = FALSE;
  int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, buffer, static_cast<int>(size),
                                    nullptr, &lossy);
  if (written > 0 && !lossy) return true;
  std::vector<wchar_t> alias(kMaxWidePath);
  const DWORD length = GetShortPathNameW(path, alias.data(), kMaxWidePath);
  if (length == 0 || length >= kMaxWidePath) return false;
  lossy = FALSE;
  written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, alias.data(), -1, buffer, static_cast<int>(size),
                                nullptr, &lossy);
  return written > 0 && !lossy;
}

}  // namespace

// Both are read wide: the ANSI functions cannot name a folder whose name has
// characters outside the code page (a Greek or Georgian user name).
bool GetExecutablePath(char* buffer, size_t size) {
  std::vector<wchar_t> path(kMaxWidePath);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kMaxWidePath);
  if (length == 0 || length >= kMaxWidePath) return false;
  return AnsiPathOf(path.data(), buffer, size);
}

bool GetTempDirectory(char* buffer, size_t size) {
  std::vector<wchar_t> path(kMaxWidePath);
  const DWORD length = GetTempPathW(kMaxWidePath, path.data());
  if (length == 0 || length >= kMaxWidePath) return false;
  return AnsiPathOf(path.data(), buffer, size);
}

bool MakeTempFileName(const char* directory, const char* prefix, char* buffer) {
  return GetTempFileNameA(directory, prefix, 0, buffer) != 0;
}

bool MakeTempDirectory(const char* directory, const char* prefix, char* buffer) {
  // CreateDirectoryA fails on any name that exists, so two processes never
  // get the same directory; the number starts from the clock and the
  // process and counts on past the names that are taken.
  std::string head = directory;
  if (!head.empty() && head.back() != '\\' && head.back() != '/') head += '\\';
  head.append(prefix, strnlen(prefix, 3));
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  const uint32_t start = static_cast<uint32_t>(counter.QuadPart) ^ (GetCurrentProcessId() << 12) ^ GetTickCount();
  constexpr unsigned kAttempts = 0x10000;
  for (unsigned step = 0; step < kAttempts; ++step) {
    char tail[24];
    std::snprintf(tail, sizeof tail, "%08X.tmp", static_cast<unsigned>(start + step * 0x9E3779B1u));
    std::string name = head + tail;
    if (name.size() + 2 > kMaxPath) return false;
    if (CreateDirectoryA(name.c_str(), nullptr)) {
      name += '\\';
      std::memcpy(buffer, name.c_str(), name.size() + 1);
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

bool RemoveTree(const char* path) {
  std::string name = path;
  while (name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return DeleteFileA(name.c_str()) != 0;
  // A junction or directory link is removed as it is, without entering it.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    std::vector<std::string> children;
    ListDirectory(
        name.c_str(),
        [](const char* child, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(child); },
        &children);
    for (const std::string& child : children) RemoveTree((name + '\\' + child).c_str());
  }
  return RemoveDirectoryA(name.c_str()) != 0;
}

bool SetEnvironmentValue(const char* name, const char* value) {
  // Both the system's block (GetTempPathA reads it) and the runtime's copy.
  if (!SetEnvironmentVariableA(name, value)) return false;
  static char assignment[1024];
  if (std::snprintf(assignment, sizeof assignment, "%s=%s", name, value) >= static_cast<int>(sizeof assignment)) return false;
  return _putenv(assignment) == 0;
}

// ---------------------------------------------------------------------------

uint32_t GetAttributes(const char* path) { return GetFileAttributesA(path); }

bool SetAttributes(const char* path, uint32_t attributes) {
  return SetFileAttributesA(path, attributes) != 0;
}

bool IsDirectory(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

EntryKind GetEntryKind(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::kMissing;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return EntryKind::kFile;
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? EntryKind::kDirectoryLink : EntryKind::kDirectory;
}

bool MakeDirectory(const char* path) { return CreateDirectoryA(path, nullptr) != 0; }

bool RemoveEmptyDirectory(const char* path) { return RemoveDirectoryA(path) != 0; }

// ---------------------------------------------------------------------------

static FILETIME ToFiletime(FileTime time) {
  FILETIME result;
  result.dwLowDateTime = static_cast<DWORD>(time.ticks);
  result.dwHighDateTime = static_cast<DWORD>(time.ticks >> 32);
  return result;
}

static FileTime FromFiletime(const FILETIME& time) {
  return FileTime{(static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime};
}

bool DosDateTimeToFileTime(uint16_t dosDate, uint16_t dosTime, FileTime* time) {
  FILETIME result;
  if (!::DosDateTimeToFileTime(dosDate, dosTime, &result)) return false;
  *time = FromFiletime(result);
  return true;
}

bool FileTimeToDosDateTime(FileTime time, uint16_t* dosDate, uint16_t* dosTime) {
  FILETIME source = ToFiletime(time);
  WORD date = 0, clock = 0;
  if (!::FileTimeToDosDateTime(&source, &date, &clock)) return false;
  *dosDate = date;
  *dosTime = clock;
  return true;
}

bool SetFileTimes(const char* path, FileTime time) {
  // Windows refuses to open a read-only file for writing; Wine running as
  // root would not, so the attribute is asked first.
  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME stamp = ToFiletime(time);
  bool done = SetFileTime(file, &stamp, nullptr, &stamp) != 0;
  CloseHandle(file);
  return done;
}

bool GetFileWriteTime(const char* path, FileTime* time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
  *time = FromFiletime(data.ftLastWriteTime);
  return true;
}

bool ListDirectory(const char* path, void (*visit)(const char* name, void* context), void* context) {
  char pattern[kMaxPath * 2];
  size_t length = std::strlen(path);
  if (length + 3 > sizeof pattern) return false;
  std::memcpy(pattern, path, length);
  if (length > 0 && path[length - 1] != '\\' && path[length - 1] != '/') pattern[length++] = '\\';
  pattern[length++] = '*';
  pattern[length] = '\0';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0) continue;
    visit(found.cFileName, context);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}

}  // namespace platform
