// vemo: the archive tool of the program's format, sharing the program's
// archive reader and decoder.
//
//   vemo l ARCHIVE                   list the entries
//   vemo t ARCHIVE [PATTERN...]      test: decode and check, write nothing
//   vemo x ARCHIVE DIR [PATTERN...]  extract with the stored paths
//   vemo e ARCHIVE DIR [PATTERN...]  extract without them
//   vemo a [OPTIONS] ARCHIVE PATH... create an archive of files and folders
//
// Options of a: -m1 .. -m6 the compression method (default -m3), each member
// coded with the block modes that code it smallest; -p the context model
// alone; -m0 stored; -s every file in one solid group.
//
// Patterns match whole stored names ("*" and "?" also match backslashes);
// "@FILE" reads patterns from a list file; no pattern means "*". Names and
// patterns are code page 1251 inside; on POSIX the command line is UTF-8.
// Extraction writes only below DIR: an absolute stored name or one with a
// ".." component ends in "I/O error". Fatal errors print their message on
// standard error; the exit code is 0 on success, 1 on a fatal error or a
// CRC mismatch, 2 on bad usage. The archive itself is never deleted.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/selection.h"
#include "base/fatal_error.h"
#include "platform/platform.h"
#include "tools/common/cp1251.h"
#include "tools/common/memory_failure.h"
#include "tools/writer/archive_writer.h"
#include "tools/writer/file_tree.h"
#include "tools/writer/stream_coder.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: vemo l ARCHIVE\n"
    "       vemo t ARCHIVE [PATTERN...]\n"
    "       vemo x ARCHIVE DIR [PATTERN...]\n"
    "       vemo e ARCHIVE DIR [PATTERN...]\n"
    "       vemo a [OPTIONS] ARCHIVE PATH...\n";

[[noreturn]] void UsageError(const std::string& problem) {
  std::fprintf(stderr, "vemo: %s\n%s", problem.c_str(), kUsage);
  std::exit(kExitUsage);
}

[[noreturn]] void Fail(const std::string& problem) {
  std::fprintf(stderr, "vemo: %s\n", problem.c_str());
  std::exit(kExitFailed);
}

// The archive reader's fatal messages, on standard error instead of a box.
void PrintFatalMessage(const char* text, const char*, unsigned) {
  std::fflush(stdout);
  std::fprintf(stderr, "\nvemo: %s\n", cp1251::ToUtf8(text).c_str());
}

// A command-line argument in the program's code page.
std::string ProgramText(const char* argument) {
#ifdef _WIN32
  return argument;  // the runtime gives the ANSI code page already
#else
  std::string text;
  if (!cp1251::FromUtf8(argument, text)) UsageError(std::string("not representable in code page 1251: ") + argument);
  return text;
#endif
}

// Text of the program's code page for the console.
std::string ConsoleText(const char* text) { return cp1251::ToUtf8(text); }

// ---------------------------------------------------------------------------
// Reading commands: l, t, x, e
// ---------------------------------------------------------------------------

void OpenForReading(const std::string& archive, const std::vector<std::string>& patterns) {
  OpenArchive(archive.c_str());
  if (patterns.empty()) {
    AddSelectionPattern("*");
  } else {
    for (const std::string& pattern : patterns) AddSelectionPattern(pattern.c_str());
  }
  ReadFileTable();
}

std::string AttributeLetters(uint32_t attributes) {
  const struct {
    uint32_t bit;
    char letter;
  } letters[] = {{platform::kAttributeReadOnly, 'R'}, {platform::kAttributeHidden, 'H'},
                 {platform::kAttributeSystem, 'S'},   {platform::kAttributeDirectory, 'D'},
                 {platform::kAttributeArchive, 'A'}};
  std::string text;
  for (const auto& l : letters) text += (attributes & l.bit) ? l.letter : '.';
  return text;
}

int List(const std::string& archive) {
  OpenForReading(archive, {});
  std::printf("%10s %10s %-10s %-8s %-5s %-8s %6s  %s\n", "Size", "Packed", "Date", "Time", "Attr", "CRC", "Group",
              "Name");
  unsigned group = 0;
  uint64_t totalSize = 0;
  unsigned entries = 0;
  for (const ArchiveEntry* e = FirstArchiveEntry(); e != nullptr; e = e->next) {
    const bool startsGroup = e == FirstArchiveEntry() || !(e->flags & kEntryContinuesGroup);
    if (startsGroup) ++group;
    char packed[16];
    if (startsGroup) {
      std::snprintf(packed, sizeof packed, "%u", static_cast<unsigned>(e->packedSize));
    } else {
      std::snprintf(packed, sizeof packed, "-");
    }
    std::printf("%10u %10s %04u-%02u-%02u %02u:%02u:%02u %-5s %08X %6u%c ", static_cast<unsigned>(e->size), packed,
                1980 + (e->dosDate >> 9), (e->dosDate >> 5) & 0x0F, e->dosDate & 0x1F, e->dosTime >> 11,
                (e->dosTime >> 5) & 0x3F, (e->dosTime & 0x1F) * 2, AttributeLetters(e->attributes).c_str(),
                static_cast<unsigned>(e->crc), group, (e->flags & kEntryStored) ? ' ' : '*');
    WriteConsoleName(stdout, e->name, ConsoleEncoding::kUtf8);  // control bytes escaped
    std::putchar('\n');
    totalSize += e->size;
    ++entries;
  }
  std::printf("%10llu %u entries in %u groups (* compressed, method %u)\n",
              static_cast<unsigned long long>(totalSize), entries, group, ArchiveMethod());
  CloseArchive();
  return 0;
}

int Extract(const std::string& archive, const std::string& directory, const std::vector<std::string>& patterns,
            bool extract, bool keepPaths) {
  const std::clock_t start = std::clock();
  OpenForReading(archive, patterns);
  ExtractMembers(directory.c_str(), extract, keepPaths);
  CloseArchive();
  std::printf("%.2f s\n", static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
  return ExtractionHadCrcErrors() ? kExitFailed : 0;
}

// ---------------------------------------------------------------------------
// Creating: a
// ---------------------------------------------------------------------------

// Without an option, members are compressed in this method with the block
// modes that code each of them smallest.
constexpr uint8_t kDefaultMethod = 3;

// The context model alone, in blocks of the largest size.
StreamOptions PlainStream(uint8_t method) {
  StreamOptions options;
  options.method = method;
  return options;
}

struct AddOptions {
  uint8_t method = kDefaultMethod;  // 0: stored
  bool plain = false;
  bool solid = false;

  // The writer's options: a coder unless the members are stored.
  ArchiveOptions Archive() const {
    ArchiveOptions archive;
    if (method == 0) return archive;
    archive.method = method;
    archive.coder = plain ? StreamGroupCoder(PlainStream(method)) : PickingGroupCoder(method);
    return archive;
  }
};

// All files of a non-empty size in one group, behind the other entries.
void MakeSolid(std::vector<WriterGroup>& groups) {
  WriterGroup solid;
  std::vector<WriterGroup> rest;
  for (WriterGroup& group : groups) {
    for (WriterMember& member : group.members) {
      bool file = !(member.attributes & platform::kAttributeDirectory) && !member.data.empty();
      WriterGroup single;
      single.stored = group.stored;
      (file ? solid.members : single.members).push_back(member);
      if (!file) rest.push_back(single);
    }
  }
  if (!solid.members.empty()) rest.push_back(solid);
  groups.swap(rest);
}

// Options of `vemo a`, before the archive name. A compression option sets
// the method; the members are then compressed unless it is 0.
struct AddOptionRule {
  const char* name;
  void (*apply)(AddOptions& options);
};
template <uint8_t kMethod>
void UseMethod(AddOptions& o) {
  o.method = kMethod;
}
const AddOptionRule kAddOptionRules[] = {
    {"-m0", UseMethod<0>},  // stored
    {"-m1", UseMethod<1>},
    {"-m2", UseMethod<2>},
    {"-m3", UseMethod<3>},
    {"-m4", UseMethod<4>},
    {"-m5", UseMethod<5>},
    {"-m6", UseMethod<6>},
    // The context model alone instead of the picked modes.
    {"-p", [](AddOptions& o) { o.plain = true; }},
    // Every file in one solid group.
    {"-s", [](AddOptions& o) { o.solid = true; }},
};

int Add(const AddOptions& options, const std::string& archive, const std::vector<std::string>& paths) {
  std::vector<WriterGroup> groups;
  std::string error;
  if (!GatherTree("", paths, groups, error)) Fail(ConsoleText(error.c_str()));
  if (options.solid) MakeSolid(groups);
  const ArchiveOptions archiveOptions = options.Archive();
  if (archiveOptions.coder) {
    for (WriterGroup& group : groups) group.stored = false;
  }
  if (!WriteArchiveFile(archive, groups, archiveOptions, error)) Fail(ConsoleText(error.c_str()));
  std::printf("%zu entries written to %s\n", groups.size(), ConsoleText(archive.c_str()).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  EndOnMemoryFailure("vemo");
  if (argc < 3 || std::strlen(argv[1]) != 1) UsageError("give a command and an archive");
  const char command = argv[1][0];
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) args.push_back(ProgramText(argv[i]));

  platform::SetMessageHook(PrintFatalMessage);
  KeepArchiveOnFatalError(true);

  switch (command) {
    case 'l':
      if (args.size() != 1) UsageError("l takes the archive only");
      return List(args[0]);
    case 't':
      return Extract(args[0], "", {args.begin() + 1, args.end()}, false, true);
    case 'x':
    case 'e':
      if (args.size() < 2) UsageError("give the archive and the folder to extract to");
      return Extract(args[0], args[1], {args.begin() + 2, args.end()}, true, command == 'x');
    case 'a': {
      AddOptions options;
      size_t next = 0;
      while (next < args.size() && args[next].size() > 1 && args[next][0] == '-') {
        const AddOptionRule* rule = nullptr;
        for (const AddOptionRule& candidate : kAddOptionRules) {
          if (args[next] == candidate.name) rule = &candidate;
        }
        if (rule == nullptr) UsageError("unknown option " + args[next]);
        rule->apply(options);
        ++next;
      }
      if (args.size() < next + 2) UsageError("give the archive and at least one file or folder");
      return Add(options, args[next], {args.begin() + next + 1, args.end()});
    }
    default:
      UsageError(std::string("unknown command ") + argv[1]);
  }
}
