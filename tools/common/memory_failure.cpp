#include "tools/common/memory_failure.h"

#include <cstdio>
#include <new>

#include "base/fatal_error.h"
#include "platform/platform.h"

namespace {

const char* toolName = "";

// Runs when operator new finds no memory. It allocates nothing itself: the
// message is ASCII and goes to the unbuffered standard error as it is.
void OnMemoryFailure() {
  std::fflush(stdout);
  std::fprintf(stderr, "\n%s: %s\n", toolName, ArchiveErrorMessage(kErrorMemory));
  platform::ExitProcess(1);
}

}  // namespace

void EndOnMemoryFailure(const char* tool) {
  toolName = tool;
  std::set_new_handler(OnMemoryFailure);
}
