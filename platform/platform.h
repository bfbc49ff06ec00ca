// The system services that everything outside ui/ uses. One implementation
// calls Win32 (platform/win32/), the other gives the same contract on POSIX
// (platform/posix/). Nothing outside platform/ and ui/ includes windows.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// The system's path limit (MAX_PATH); path buffers of the program use it.
constexpr size_t kMaxPath = 260;

// ---------------------------------------------------------------------------
// Message boxes and process exit
// ---------------------------------------------------------------------------

enum MessageStyle : unsigned {
  kMessagePlain = 0,            // OK button, no icon
  kMessageIconError = 1u << 0,  // MB_ICONERROR
  kMessageTopMost = 1u << 1,    // MB_TOPMOST
};

// Shows a message box with no owner window and an OK button, and returns
// when it is closed. The POSIX build writes "caption: text" on one line to
// standard error instead.
void ShowMessage(const char* text, const char* caption, unsigned style);

// Ends the process with the exit code; the C runtime's exit(), which
// flushes and closes the open streams.
[[noreturn]] void ExitProcess(int code);

// Test hooks. A message hook replaces the box (nullptr restores it). An exit
// hook runs first in ExitProcess; it may throw or jump to leave the fatal
// path in a test; if it returns, the process ends.
using MessageHook = void (*)(const char* text, const char* caption, unsigned style);
using ExitHook = void (*)(int code);
void SetMessageHook(MessageHook hook);
void SetExitHook(ExitHook hook);

// Work to be done on every way out through ExitProcess, before the exit hook
// (the start-up removes its temporary folder with it); nullptr for none. It
// runs once: it is cleared before it is called.
using ExitCleanup = void (*)();
void SetExitCleanup(ExitCleanup cleanup);

// ---------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------

// std::malloc / std::calloc of the runtime, nullptr when there is no memory;
// given back with std::free. Everything outside ui/ allocates through these,
// so that a test can make any one allocation fail.
void* Allocate(size_t bytes);
void* AllocateZeroed(size_t count, size_t size);

// Test hook: asked before every allocation; false makes it fail (nullptr
// restores the plain allocator).
using AllocationHook = bool (*)(size_t bytes);
void SetAllocationHook(AllocationHook hook);

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

// The separator of native paths. Stored archive paths and the program's own
// paths use backslashes; on POSIX they map to '/' through ToNativePath.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// Rewrites backslashes to the native separator in place (no-op on Windows).
void ToNativePath(char* path);

// fopen() with the given C mode ("rb", "wb", ...). The path is converted to
// native separators first.
FILE* OpenFile(const char* path, const char* mode);

// As OpenFile, with sharing denied for both reading and writing while the
// file is open (_fsopen with _SH_DENYRW on Windows; plain fopen on POSIX).
FILE* OpenFileExclusive(const char* path, const char* mode);

// Length of an open file in bytes, or -1. The stream position is kept.
long FileLength(FILE* file);

// Deletes a file; true on success.
bool RemoveFile(const char* path);

// Renames a file, replacing `to` if it exists (MoveFileExA with
// MOVEFILE_REPLACE_EXISTING; rename() on POSIX); true on success.
bool RenameReplacing(const char* from, const char* to);

// Which file an open stream is: the device and the file's number on it
// (st_dev and st_ino; on Windows the volume serial number and the file
// index). Every name of one file (hard links, other spellings of the path)
// gives the same identity.
struct FileIdentity {
  uint64_t volume;
  uint64_t index;
};
bool GetFileIdentity(FILE* file, FileIdentity* identity);
inline bool IsSameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.volume == b.volume && a.index == b.index;
}

// Creates or opens `path` for writing in binary mode, for an extracted
// member. Unlike fopen(path, "wb") it never follows a symbolic link or a
// junction at the last component, and it checks the file's identity before
// truncating it: when the file is `keep` (the archive being read, under
// whatever name), it is left untouched and the result is nullptr, as for
// every other failure.
FILE* CreateOutputFile(const char* path, const FileIdentity* keep);

// True when `path` itself is a symbolic link (POSIX) or a reparse point,
// such as a junction (Windows); the link is not followed.
bool IsLink(const char* path);

// Size of the fully buffered stream buffers of the payload, archive and
// member streams (256 KiB).
constexpr size_t kStreamBufferSize = 0x40000;

// Gives an open stream a fully buffered buffer of kStreamBufferSize bytes
// that the runtime allocates; true on success.
bool UseLargeStreamBuffer(FILE* file);

// ---------------------------------------------------------------------------
// The running executable and temporary files
// ---------------------------------------------------------------------------

// Writes the full path of the running executable into buffer (size bytes,
// GetModuleFileNameW with no module; in the code page, or as its short alias
// when the code page cannot spell it). False when it fails or does not fit.
bool GetExecutablePath(char* buffer, size_t size);

// Writes the user's temporary directory, ending in its separator, into
// buffer (size bytes; GetTempPathW, spelt as GetExecutablePath's path; on
// POSIX $TMPDIR or "/tmp/"). False when it fails or does not fit.
bool GetTempDirectory(char* buffer, size_t size);

// Makes a unique file name in directory from the first three characters of
// prefix and a hexadecimal number ("<dir><pre>XXXX.tmp", GetTempFileNameA
// with unique number 0) and creates the file empty. buffer holds kMaxPath
// bytes. False when no file could be created.
bool MakeTempFileName(const char* directory, const char* prefix, char* buffer);

// Makes a new directory of the process's own in `directory`, named from the
// first three characters of prefix and a hexadecimal number
// ("<dir><pre>XXXXXXXX.tmp"), created exclusively (a name that exists
// already, file or directory, is never taken) and, on POSIX, open to its
// owner only. Writes its path, ending in the separator, into buffer
// (kMaxPath bytes). False when no directory could be made.
bool MakeTempDirectory(const char* directory, const char* prefix, char* buffer);

// Removes a file, or a directory with everything in it, read-only files
// included. A link inside is removed itself; what it points to is never
// touched. True when nothing of `path` is left.
bool RemoveTree(const char* path);

// Sets an environment variable of the process (tests point the temporary
// directory somewhere of their own with it: TMP on Windows, TMPDIR on
// POSIX, see kTempDirectoryVariable); true on success.
bool SetEnvironmentValue(const char* name, const char* value);
#ifdef _WIN32
constexpr const char* kTempDirectoryVariable = "TMP";
#else
constexpr const char* kTempDirectoryVariable = "TMPDIR";
#endif

// ---------------------------------------------------------------------------
// Attributes, times and directories
// ---------------------------------------------------------------------------

// Windows file attributes. On POSIX only two are real: read-only (no write
// permission for the owner) and directory; a plain file reports
// kAttributeArchive.
constexpr uint32_t kAttributeReadOnly = 0x01;
constexpr uint32_t kAttributeHidden = 0x02;
constexpr uint32_t kAttributeSystem = 0x04;
constexpr uint32_t kAttributeDirectory = 0x10;
constexpr uint32_t kAttributeArchive = 0x20;
constexpr uint32_t kAttributeNormal = 0x80;
constexpr uint32_t kInvalidAttributes = 0xFFFFFFFFu;

// GetFileAttributesA: the attributes of a file or directory, or
// kInvalidAttributes when it does not exist.
uint32_t GetAttributes(const char* path);

// SetFileAttributesA. On POSIX the read-only bit removes every write
// permission, its absence gives the owner write permission back; the other
// bits are ignored. True on success.
bool SetAttributes(const char* path, uint32_t attributes);

// True when path names an existing directory.
bool IsDirectory(const char* path);

// What a path names, a final link looked through once: a regular file (or
// a link to one), a directory, a link or junction to a directory, or
// something else (a FIFO, a socket, a device: POSIX only).
enum class EntryKind { kMissing, kFile, kDirectory, kDirectoryLink, kOther };
EntryKind GetEntryKind(const char* path);

// CreateDirectoryA: creates one directory (its parent must exist); true on
// success, false when it exists already or cannot be created.
bool MakeDirectory(const char* path);

// RemoveDirectoryA: removes an empty directory; true on success.
bool RemoveEmptyDirectory(const char* path);

// A file time: 100-nanosecond intervals since 1601-01-01 (FILETIME).
struct FileTime {
  uint64_t ticks;
};

// DosDateTimeToFileTime: date bits 9-15 year - 1980, 5-8 month, 0-4 day;
// time bits 11-15 hours, 5-10 minutes, 0-4 seconds / 2. The fields are
// taken as they are, without any time-zone conversion. False when a field
// is out of range (month 0, day 31 of April, hour 24...).
bool DosDateTimeToFileTime(uint16_t dosDate, uint16_t dosTime, FileTime* time);

// The reverse, for file times from 1980 to 2107 (seconds rounded down to
// even); false outside that range.
bool FileTimeToDosDateTime(FileTime time, uint16_t* dosDate, uint16_t* dosTime);

// Opens the file for writing with sharing denied (CreateFileA, OPEN_EXISTING)
// and sets its creation and last-write times; the last-access time stays.
// False when the open fails (a read-only file on Windows, and on POSIX a
// file without owner write permission, whoever runs the process) or the
// times cannot be set.
bool SetFileTimes(const char* path, FileTime time);

// The last-write time of a file or directory; false when it does not exist.
bool GetFileWriteTime(const char* path, FileTime* time);

// Calls visit(name) for every entry of a directory except "." and "..", in
// no particular order; false when the directory cannot be read.
bool ListDirectory(const char* path, void (*visit)(const char* name, void* context), void* context);

// ---------------------------------------------------------------------------
// Pseudo-random numbers
// ---------------------------------------------------------------------------

// The runtime's generator: x = x * 214013 + 2531011 (mod 2^32), value
// (x >> 16) & 0x7FFF, in 0 .. 32767. Every thread has its own state,
// starting at 1; nothing seeds it.
int Random();

// Sets the calling thread's state (tests and the console search use it to
// start an ordering from a fresh thread's state).
void SeedRandom(uint32_t state);

}  // namespace platform
