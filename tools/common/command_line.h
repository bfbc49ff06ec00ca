// The command line every tool shares: its name and usage, the option table,
// -h and --help, and the exits.
//
// Exit codes: 0 done (and -h/--help: the usage on standard output), 1 the
// work failed, 2 bad options (the problem and the usage on standard error).
// Messages are lines of UTF-8 on standard error, each starting with the
// tool's name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace command_line {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// One option of a tool: "--out" with a value, or a flag without one.
// `apply` gets the value (nullptr for a flag) and returns false when it is
// bad, which is a usage error naming the option.
struct Option {
  const char* name;
  bool takesValue;
  std::function<bool(const char* value)> apply;
};

// An option that stores its value in `target`; a value may be given once.
Option ValueOption(const char* name, std::string& target);

// Names the tool for every message and sets its usage text (ending in a
// newline); a failed allocation ends the tool from here on with "Memory
// allocation error!" and exit 1 (memory_failure.h). Call first.
void Start(const char* toolName, const char* usage);

// Where a tool's options stand among its other arguments.
enum class Layout {
  kAnywhere,      // options anywhere; any other argument starting with '-'
                  // (but "-" alone) is a usage error
  kOptionsFirst,  // options up to the first other argument; from there on
                  // every argument is taken as it is
};

// Reads argv[1..]: -h or --help anywhere prints the usage and exits 0 (see
// AnswerHelp); an argument of `options` is applied; the other arguments are
// returned in order.
std::vector<std::string> Parse(int argc, char** argv, const std::vector<Option>& options,
                               Layout layout = Layout::kAnywhere);

// -h or --help among argv[1..]: prints the usage on standard output and
// exits 0. Parse does this first; a tool that reads its arguments itself
// calls it.
void AnswerHelp(int argc, char** argv);

// "tool: problem" and the usage on standard error; exit 2.
[[noreturn]] void UsageError(const std::string& problem);

// "tool: problem" on standard error; exit 1.
[[noreturn]] void Fail(const std::string& problem);

// "tool: text" on standard error (UTF-8), and nothing else.
void Say(const std::string& text);

// An argument as the program's text, code page 1251. On POSIX the
// arguments are UTF-8 and are converted (a character the code page lacks
// is a usage error naming `what`); Windows hands them over in the ANSI code
// page, 1251 on a Russian system, and they are taken as they are. Paths
// for the platform layer go through this too.
std::string ProgramText(const char* argument, const char* what);

// Text of the program's code page (a path from ProgramText) as the
// messages show it: UTF-8.
std::string Shown(const std::string& programText);

// Text the user typed (a search field): as ProgramText, except that on
// Windows an argument that is UTF-8 of the code page's characters is
// converted and any other is taken in the ANSI code page.
std::string TypedText(const char* argument, const char* what);

// Sends the program's message boxes (the start-up's and the archive
// reader's fatal errors) to standard error, one UTF-8 line each:
// "tool: context: caption: text", the context (SetMessageContext, e.g. the
// member being loaded) and the caption only when wanted. `newLineFirst`
// ends an unfinished progress line on a shared terminal first.
struct MessageForm {
  bool caption;
  bool newLineFirst;
};
void PrintProgramMessages(MessageForm form);
void SetMessageContext(const std::string& context);

}  // namespace command_line
