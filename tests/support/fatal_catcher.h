// Catching the fatal paths in-process: the message box is recorded and the
// process exit becomes an exception.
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

template <typename Action>
Outcome Run(Action action) {
  Last() = Message();
  platform::SetMessageHook([](const char* text, const char* caption, unsigned style) {
    Message& m = Last();
    m.text = text;
    m.caption = caption;
    m.style = style;
    ++m.count;
  });
  platform::SetExitHook([](int code) { throw Exit{code}; });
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

}  // namespace fatal
