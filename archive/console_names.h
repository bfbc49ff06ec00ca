// Stored names on a console: the 50-column field of the progress text, and
// how any stored name is written so that it shows as text and nothing else.
#pragma once

#include <cstddef>
#include <cstdio>

// The 50-column name of the progress text: blank-padded, or "..." and the
// last 47 characters; code page 1251 as stored.
constexpr size_t kNameFieldColumns = 50;
void LayOutNameField(char field[kNameFieldColumns + 1], const char* name);

// The field as a Windows console shows it: laid out as above, Cyrillic
// letters re-encoded for code page 866.
void FormatNameField(char field[kNameFieldColumns + 1], const char* name);

// How a console reads text: UTF-8 (POSIX terminals, and the tools' own
// listings), or code page 866 (the Windows console of the progress text).
enum class ConsoleEncoding { kUtf8, kCodePage866 };
#ifdef _WIN32
constexpr ConsoleEncoding kProgressEncoding = ConsoleEncoding::kCodePage866;
#else
constexpr ConsoleEncoding kProgressEncoding = ConsoleEncoding::kUtf8;
#endif

// Writes a code page 1251 name to `stream` in `encoding`. Control bytes
// (below 0x20, and 0x7F) are written as "\xHH", so that a stored name can
// neither move the cursor nor send escape sequences to a terminal.
// Allocates nothing.
void WriteConsoleName(FILE* stream, const char* name, ConsoleEncoding encoding);
