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
// alone; -m0 stored; -s every file in one solid group. Only regular files
// and folders are stored: a link to a file stores the file, a link to a
// folder is not followed, FIFOs, sockets and devices are skipped, each
// skip with a line on standard error.
//
// Patterns match whole stored names ("*" and "?" also match backslashes);
// "@FILE" reads patterns from a list file; no pattern means "*". Names and
// patterns are code page 1251 inside; on POSIX the command line is UTF-8.
// Extraction writes only below DIR: an absolute stored name or one with a
// ".." component ends in "I/O error"; so do device names, links in DIR and
// a member that would overwrite the archive itself. Names are printed with
// control bytes escaped. Fatal errors print their message on
// standard error; the exit code is 0 on success, 1 on a fatal error or a
// CRC mismatch, 2 on bad usage; -h or --help prints the usage (exit 0). The
// archive itself is never deleted.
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
#include "tools/common/command_line.h"
#include "tools/common/cp1251.h"
#include "tools/common/output_files.h"
#include "tools/writer/archive_writer.h"
#include "tools/writer/file_tree.h"
#include "tools/writer/stream_coder.h"

namespace {

const char kUsage[] =
    "usage: vemo l ARCHIVE\n"
    "       vemo t ARCHIVE [PATTERN...]\n"
    "       vemo x ARCHIVE DIR [PATTERN...]\n"
    "       vemo e ARCHIVE DIR [PATTERN...]\n"
    "       vemo a [OPTIONS] ARCHIVE PATH...\n";

using command_line::Fail;
using command_line::UsageError;

// A command-line argument in the program's code page.
std::string ProgramText(const std::string& argument) {
  return command_line::ProgramText(argument.c_str(), argument.c_str());
}

// Text of the program's code page for the console, in UTF-8; control
// bytes (a file name may hold them) shown as "\xHH", as stored names are.
std::string ConsoleText(const char* text) {
  std::string shown;
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown += *p;
    }
  }
  return cp1251::ToUtf8(shown);
}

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
  return ExtractionHadCrcErrors() ? command_line::kExitFailed : 0;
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
std::vector<command_line::Option> AddOptionRules(AddOptions& options) {
  std::vector<command_line::Option> rules;
  for (uint8_t method = 0; method <= 6; ++method) {  // -m0: stored
    static const char* const kNames[] = {"-m0", "-m1", "-m2", "-m3", "-m4", "-m5", "-m6"};
    rules.push_back({kNames[method], false, [&options, method](const char*) { return (options.method = method, true); }});
  }
  // The context model alone instead of the picked modes.
  rules.push_back({"-p", false, [&options](const char*) { return (options.plain = true); }});
  // Every file in one solid group.
  rules.push_back({"-s", false, [&options](const char*) { return (options.solid = true); }});
  return rules;
}

int Add(const AddOptions& options, const std::string& archive, const std::vector<std::string>& paths) {
  std::vector<WriterGroup> groups;
  std::string error;
  std::vector<std::string> skipped;
  if (!GatherTree("", paths, groups, error, &skipped)) Fail(ConsoleText(error.c_str()));
  for (const std::string& line : skipped) std::fprintf(stderr, "vemo: skipped %s\n", ConsoleText(line.c_str()).c_str());
  if (options.solid) MakeSolid(groups);
  const ArchiveOptions archiveOptions = options.Archive();
  if (archiveOptions.coder) {
    for (WriterGroup& group : groups) group.stored = false;
  }
  MakeParentFolders(archive);  // a missing folder is made; other failures are the writer's to report
  if (!WriteArchiveFile(archive, groups, archiveOptions, error)) Fail(ConsoleText(error.c_str()));
  std::printf("%zu entries written to %s\n", groups.size(), ConsoleText(archive.c_str()).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  command_line::Start("vemo", kUsage);
  command_line::AnswerHelp(argc, argv);
  if (argc < 3 || std::strlen(argv[1]) != 1) UsageError("give a command and an archive");
  const char command = argv[1][0];
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) args.push_back(ProgramText(argv[i]));

  // The archive reader's fatal messages, on standard error instead of a box.
  command_line::PrintProgramMessages({false, true});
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
      // The options stand between the command and the archive: argv[1],
      // the command, takes the place of the program's name.
      AddOptions options;
      std::vector<std::string> files =
          command_line::Parse(argc - 1, argv + 1, AddOptionRules(options), command_line::Layout::kOptionsFirst);
      for (std::string& file : files) file = ProgramText(file);
      if (files.size() < 2) UsageError("give the archive and at least one file or folder");
      return Add(options, files[0], {files.begin() + 1, files.end()});
    }
    default:
      UsageError(std::string("unknown command ") + argv[1]);
  }
}
