// The tools end a failed allocation of the C++ runtime (operator new, so
// every std::vector and std::string) as the archive reader ends its own:
// "Memory allocation error!" on standard error and exit code 1, never an
// abort through an uncaught std::bad_alloc.
#pragma once

// Installs the handler for the process; `tool` names the tool in the
// message. The exit goes through platform::ExitProcess, so the start-up's
// temporary folder is removed too.
void EndOnMemoryFailure(const char* tool);
