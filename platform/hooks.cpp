// Test hooks and the parts of message and exit handling both builds share.
#include "platform/hooks.h"

#include <cstdlib>

namespace platform {

namespace {
MessageHook messageHook = nullptr;
ExitHook exitHook = nullptr;
}  // namespace

void SetMessageHook(MessageHook hook) { messageHook = hook; }
void SetExitHook(ExitHook hook) { exitHook = hook; }

void ShowMessage(const char* text, const char* caption, unsigned style) {
  if (messageHook != nullptr) {
    messageHook(text, caption, style);
    return;
  }
  ShowSystemMessage(text, caption, style);
}

void ExitProcess(int code) {
  if (exitHook != nullptr) exitHook(code);
  std::exit(code);
}

}  // namespace platform
