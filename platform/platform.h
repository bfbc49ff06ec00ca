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
