#include "fatal_trap.h"

#include "decoder/chunk_decoder.h"
#include "models/context_model.h"
#include "platform/platform.h"

namespace testing_support {

namespace {

struct FatalExit {};

std::string lastMessage;

void KeepMessage(const char* text, const char*, unsigned) { lastMessage = text; }
[[noreturn]] void ThrowOnExit(int) { throw FatalExit{}; }

}  // namespace

std::string FatalMessageOf(const std::function<void()>& action) {
  lastMessage.clear();
  platform::SetMessageHook(KeepMessage);
  platform::SetExitHook(ThrowOnExit);
  bool fatal = false;
  try {
    action();
  } catch (const FatalExit&) {
    fatal = true;
  }
  platform::SetExitHook(nullptr);
  platform::SetMessageHook(nullptr);
  // Nothing is released on a fatal path; the test releases what the
  // decoder still holds.
  FreeUnfinishedChunk();
  ContextModel::Release();
  return fatal ? (lastMessage.empty() ? std::string("(no message)") : lastMessage) : std::string();
}

}  // namespace testing_support
