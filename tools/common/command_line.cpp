/*
 * Shared command-line handling for the tools. Start records the tool's name and usage and installs
 * the allocation-failure exit. Parse then answers -h/--help before matching each argument against
 * the option table, and returns the arguments it did not use. UsageError, Fail and Say all print
 * the stored name, so Start must run first or messages carry the default "tool".
 * PrintProgramMessages routes the program's message boxes to standard error, formatted by the
 * stored MessageForm and context.
 */
#include "tools/common/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "tools/common/cp1251.h"
#include "tools/common/memory_failure.h"

namespace command_line {

namespace {

const char* toolName = "tool";
const char* usageText = "";
// Named in program messages after the tool's name (the file being loaded).
std::string messageContext;
// Until PrintProgramMessages replaces it, captions are shown and no leading newline is written.
MessageForm messageForm = {true, false};

void PrintMessage(const char* text, const char* caption, unsigned) {
  // Flushing standard output first keeps progress text already printed ahead of the message.
  std::fflush(stdout);
  std::string line = messageForm.newLineFirst ? "\n" : "";
  line += std::string(toolName) + ": ";
  if (!messageContext.empty()) line += messageContext + ": ";
  if (messageForm.caption) line += cp1251::ToUtf8(caption) + ": ";
  line += cp1251::ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace

Option ValueOption(const char* name, std::string& target) {
  return Option{name, true, [&target](const char* value) {
                  // The target must start empty: a second occurrence such as "--out a --out b", or
                  // an empty value, returns false and so becomes "bad value for --out".
                  if (!target.empty() || value[0] == '\0') return false;
                  target = value;
                  return true;
                }};
}

void Start(const char* name, const char* usage) {
  toolName = name;
  usageText = usage;
  EndOnMemoryFailure(name);
}

void AnswerHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usageText, stdout);
      // A failed flush means the usage may not have reached standard output, so the exit code is
      // then kExitFailed instead of kExitDone.
      std::exit(std::fflush(stdout) == 0 ? kExitDone : kExitFailed);
    }
  }
}

std::vector<std::string> Parse(int argc, char** argv, const std::vector<Option>& options, Layout layout) {
  AnswerHelp(argc, argv);
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    // Under kOptionsFirst, once one ordinary argument has been collected, every later one, even an
    // option's name, goes to the result unchanged.
    if (layout == Layout::kOptionsFirst && !rest.empty()) {
      rest.push_back(argv[i]);
      continue;
    }
    const Option* option = nullptr;
    // There is no break, so if two entries share a name the last one wins.
    for (const Option& candidate : options) {
      if (std::strcmp(argv[i], candidate.name) == 0) option = &candidate;
    }
    if (option == nullptr) {
      // A lone "-" is passed through as an ordinary argument; any other unmatched argument
      // beginning with '-' exits with code 2.
      if (argv[i][0] == '-' && argv[i][1] != '\0') UsageError(std::string("unknown option ") + argv[i]);
      rest.push_back(argv[i]);
      continue;
    }
    const char* value = nullptr;
    if (option->takesValue) {
      if (i + 1 >= argc) UsageError(std::string(option->name) + " needs a value");
      // The pre-increment consumes the next argument as the value, so it is never matched as an
      // option itself: "--out -x" stores "-x".
      value = argv[++i];
    }
    if (!option->apply(value)) UsageError(std::string("bad value for ") + option->name);
  }
  return rest;
}

void UsageError(const std::string& problem) {
  // No newline is added after the usage, because the usage text ends in one.
  std::fprintf(stderr, "%s: %s\n%s", toolName, problem.c_str(), usageText);
  std::exit(kExitUsage);
}

void Fail(const std::string& problem) {
  Say(problem);
  std::exit(kExitFailed);
}

void Say(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\n", toolName, text.c_str());
}

std::string ProgramText(const char* argument, const char* what) {
#ifdef _WIN32
  (void)what;
  return argument;
#else
  std::string text;
  if (!cp1251::FromUtf8(argument, text)) {
    UsageError(std::string(what) + ": a character that code page 1251 cannot hold, or text that is not UTF-8");
  }
  return text;
#endif
}

std::string Shown(const std::string& programText) { return cp1251::ToUtf8(programText); }

std::string TypedText(const char* argument, const char* what) {
#ifdef _WIN32
  // Windows hands a program its arguments in the ANSI code page, which is
  // 1251 on a Russian system; a script may still pass UTF-8.
  std::string text;
  (void)what;
  // UTF-8 is tried first, and if it fails the raw bytes are kept as ANSI code page text. A pure
  // ASCII argument gives the same bytes either way.
  return cp1251::FromUtf8(argument, text) ? text : std::string(argument);
#else
  return ProgramText(argument, what);
#endif
}

void PrintProgramMessages(MessageForm form) {
  messageForm = form;
  // From here on the platform layer's messages go through PrintMessage, which ignores the hook's
  // third argument.
  platform::SetMessageHook(PrintMessage);
}

void SetMessageContext(const std::string& context) { messageContext = context; }

}  // namespace command_line
