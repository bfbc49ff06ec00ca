// zorvik-database: packs the four database members into an archive of the
// program's format and appends it, as the payload, to a copy of the
// program's executable: the last step of a release (scripts/release.sh).
//
//   zorvik-database (--members DIR | --town DIR) --help FILE
//                   [--executable EXE --out FILE] [--archive FILE] [--method N]
//
// --members DIR holds org.sdb, flat.sdb and indices.sdb (zorvik-members);
// --town DIR builds them from the town's source data instead, refusing data
// that the program's tables could not hold. FILE is the compiled help. Each
// member is stored under its bare name, compressed with the block modes that
// code it smallest; without --method every method 1 to 6 is tried and the
// smallest archive kept, --method 0 stores the members. --executable and --out write the
// program with the payload (--out may be the executable itself); --archive
// keeps the archive. Exit codes: 0 done, 1 refused or a file could not be
// read or written, 2 bad options.
#include <cstdio>
#include <string>
#include <vector>

#include "decoder/method_table.h"
#include "tools/common/memory_failure.h"
#include "tools/writer/archive_writer.h"
#include "tools/writer/database_builder.h"
#include "tools/writer/payload_builder.h"
#include "tools/writer/stream_coder.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::fprintf(stderr,
               "usage: zorvik-database (--members DIR | --town DIR) --help FILE\n"
               "                       [--executable EXE --out FILE] [--archive FILE] [--method N]\n");
  return kExitUsage;
}

int Failed(const std::string& message) {
  std::fprintf(stderr, "zorvik-database: %s\n", message.c_str());
  return kExitFailed;
}

struct Options {
  std::string members, town, help, executable, out, archive, method;
};

// Every method tried when none is given.
constexpr int kEveryMethod = -1;

// The archive of the groups in `method` (0: stored), or with every method
// 1 to 6 the smallest of them.
bool BuildDatabaseArchive(std::vector<WriterGroup> groups, int method, std::vector<uint8_t>& archive,
                          std::string& error) {
  if (method == 0) return BuildArchive(groups, ArchiveOptions{}, archive, error);
  for (WriterGroup& group : groups) group.stored = false;
  uint8_t first = method == kEveryMethod ? kFirstModelMethod : static_cast<uint8_t>(method);
  uint8_t last = method == kEveryMethod ? kLastModelMethod : static_cast<uint8_t>(method);
  archive.clear();
  for (uint8_t m = first; m <= last; ++m) {
    ArchiveOptions options;
    options.method = m;
    options.coder = PickingGroupCoder(m);
    std::vector<uint8_t> candidate;
    if (!BuildArchive(groups, options, candidate, error)) return false;
    if (archive.empty() || candidate.size() < archive.size()) archive.swap(candidate);
  }
  return true;
}

// --method: empty for every method, else 0 to 6.
bool ParseMethod(const std::string& text, int& method) {
  if (text.empty()) {
    method = kEveryMethod;
    return true;
  }
  if (text.size() != 1 || text[0] < '0' || text[0] > '0' + kLastModelMethod) return false;
  method = text[0] - '0';
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  const struct {
    const char* name;
    std::string Options::*field;
  } rules[] = {{"--members", &Options::members},       {"--town", &Options::town},
               {"--help", &Options::help},             {"--executable", &Options::executable},
               {"--out", &Options::out},               {"--archive", &Options::archive},
               {"--method", &Options::method}};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    bool known = false;
    for (const auto& rule : rules) {
      if (option == rule.name) {
        options.*rule.field = argv[++i];
        known = true;
        break;
      }
    }
    if (!known) return false;
  }
  if (options.members.empty() == options.town.empty() || options.help.empty()) return false;
  if (options.executable.empty() != options.out.empty()) return false;
  return !options.out.empty() || !options.archive.empty();
}

}  // namespace

int main(int argc, char** argv) {
  EndOnMemoryFailure("zorvik-database");
  Options options;
  int method = kEveryMethod;
  if (!ParseOptions(argc, argv, options) || !ParseMethod(options.method, method)) return Usage();

  DatabaseMembers members;
  std::string error;
  const bool built = options.members.empty() ? MembersFromTown(options.town, members, error)
                                             : MembersFromFolder(options.members, members, error);
  if (!built) return Failed(error);
  if (!ReadWholeFile(options.help, members.help)) return Failed("cannot read " + options.help);

  std::vector<WriterGroup> groups;
  std::vector<uint8_t> archive;
  if (!DatabaseGroups(members, groups, error) || !BuildDatabaseArchive(groups, method, archive, error)) {
    return Failed(error);
  }
  if (!options.archive.empty() && !WriteWholeFile(options.archive, archive)) {
    return Failed("cannot write " + options.archive);
  }
  if (options.out.empty()) {
    std::printf("zorvik-database: %s: archive of %zu bytes\n", options.archive.c_str(), archive.size());
    return 0;
  }

  std::vector<uint8_t> executable, release;
  if (!ReadWholeFile(options.executable, executable)) {
    return Failed("cannot read " + options.executable);
  }
  if (!AttachPayload(executable, archive, release, error)) return Failed(error);
  if (!WriteWholeFile(options.out, release)) return Failed("cannot write " + options.out);
  std::printf("zorvik-database: %s: archive of %zu bytes appended\n", options.out.c_str(), archive.size());
  return 0;
}
