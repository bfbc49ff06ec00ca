// Runs code that may end in a fatal error, in-process: the exit hook throws
// back to the test, the message hook keeps the text.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

// The text of the fatal message that `action` ended with, or "" when it
// returned normally.
std::string FatalMessageOf(const std::function<void()>& action);

}  // namespace testing_support
