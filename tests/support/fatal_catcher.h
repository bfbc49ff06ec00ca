// The one fatal-error trap of the tests, the fuzz targets and the
// benchmarks: the fatal paths run in-process, the message box is recorded
// and the process exit becomes an exception.
#pragma once

#include <string>

#include "platform/platform.h"

namespace fatal {

struct Exit {
  int code;
};

struct Message {
  std::string text;
  std::string caption;
  unsigned style = 0;
  int count = 0;
};

inline Message& Last() {
  static Message message;
  return message;
}

// The outcome of an action that may end the process.
struct Outcome {
  bool exited = false;
  int code = 0;
  Message message;
};

// From now on every message box is recorded in Last() and the process exit
// throws Exit. The fuzz targets and the tests that run many fatal paths in
// a row install the hooks once this way and catch Exit themselves; Run
// installs and removes them around one action.
inline void CatchFromNowOn() {
  platform::SetMessageHook([](const char* text, const char* caption, unsigned style) {
    Message& m = Last();
    m.text = text;
    m.caption = caption;
    m.style = style;
    ++m.count;
  });
  platform::SetExitHook([](int code) { throw Exit{code}; });
}

template <typename Action>
Outcome Run(Action action) {
  Last() = Message();
  CatchFromNowOn();
  Outcome outcome;
  try {
    action();
  } catch (const Exit& exit) {
    outcome.exited = true;
    outcome.code = exit.code;
  }
  platform::SetMessageHook(nullptr);
  platform::SetExitHook(nullptr);
  outcome.message = Last();
  return outcome;
}

// How an action ended, as text: "" when it returned, else the message it
// showed ("(no message)" when it exited without one).
template <typename Action>
std::string MessageOf(Action action) {
  Outcome outcome = Run(action);
  if (!outcome.exited) return "";
  return outcome.message.count == 0 ? "(no message)" : outcome.message.text;
}

}  // namespace fatal
