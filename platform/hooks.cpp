// Test hooks and the parts of message, exit and memory handling both builds
// share.
#include "platform/hooks.h"

#include <cstdlib>

namespace platform {

namespace {
// Each hook starts as nullptr, which gives the plain behaviour until a test installs one.
MessageHook messageHook = nullptr;
ExitHook exitHook = nullptr;
AllocationHook allocationHook = nullptr;
ExitCleanup exitCleanup = nullptr;
}  // namespace

void SetMessageHook(MessageHook hook) { messageHook = hook; }
void SetExitHook(ExitHook hook) { exitHook = hook; }
void SetAllocationHook(AllocationHook hook) { allocationHook = hook; }
void SetExitCleanup(ExitCleanup cleanup) { exitCleanup = cleanup; }

void* Allocate(size_t bytes) {
  // The hook is asked for the requested size before the runtime allocator runs. A refusal returns
  // nullptr, just as a real shortage of memory would.
  if (allocationHook != nullptr && !allocationHook(bytes)) return nullptr;
  return std::malloc(bytes);
}

void* AllocateZeroed(size_t count, size_t size) {
  if (allocationHook != nullptr && !allocationHook(count * size)) return nullptr;
  return std::calloc(count, size);
}

void ShowMessage(const char* text, const char* caption, unsigned style) {
  if (messageHook != nullptr) {
    messageHook(text, caption, style);
    return;
  }
  ShowSystemMessage(text, caption, style);
}

void ExitProcess(int code) {
  // The cleanup is cleared before it is called. An ExitProcess reached again from inside it, or
  // after an exit hook has thrown, therefore does not run it a second time.
  if (ExitCleanup cleanup = exitCleanup) {
    exitCleanup = nullptr;
    cleanup();
  }
  if (exitHook != nullptr) exitHook(code);
  // This is reached when no exit hook is set or when the hook returns.
  std::exit(code);
}

}  // namespace platform
