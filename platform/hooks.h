// Internal to platform/: what each implementation supplies behind the
// shared message and exit handling of hooks.cpp.
#pragma once

#include "platform/platform.h"

namespace platform {

// The real message box (Win32) or its stderr line (POSIX).
void ShowSystemMessage(const char* text, const char* caption, unsigned style);

}  // namespace platform
