// zorvik-database: packs the four database members into an archive of the
// program's format and appends it, as the payload, to a copy of the
// program's executable: the last step of a release (scripts/release.sh).
//
//   zorvik-database (--members DIR | --town DIR) --help-file FILE
//                   [--executable EXE --out FILE] [--archive FILE] [--method N]
//
// --members DIR holds org.sdb, flat.sdb and indices.sdb (zorvik-members);
// --town DIR builds them from the town's source data instead, refusing data
// that the program's tables could not hold or would not show whole. FILE is
// the compiled help. Each member is stored under its bare name, compressed
// with the block modes that code it smallest; without --method every method
// 1 to 6 is tried and the smallest archive kept, --method 0 stores the
// members. --executable and --out write the program with the payload: a
// payload the executable already carries is replaced, so --out may be the
// executable itself. Before anything is written the program's own start-up
// is run on the result, and a database it would refuse is refused here.
// --archive keeps the archive. Exit codes: 0 done, 1 refused or a file
// could not be read or written, 2 bad options.
#include <cstdio>
#include <string>
#include <vector>

#include "decoder/method_table.h"
#include "tools/common/command_line.h"
#include "tools/common/output_files.h"
#include "tools/writer/archive_writer.h"
#include "tools/writer/database_builder.h"
#include "tools/writer/payload_builder.h"
#include "tools/writer/release_check.h"
#include "tools/writer/stream_coder.h"

namespace {

const char kUsage[] =
    "usage: zorvik-database (--members DIR | --town DIR) --help-file FILE\n"
    "                       [--executable EXE --out FILE] [--archive FILE] [--method N]\n"
    "  --members DIR     folder holding org.sdb, flat.sdb and indices.sdb\n"
    "  --town DIR        build the members from the town's source data instead\n"
    "  --help-file FILE  the compiled help, stored as help.chm\n"
    "  --executable EXE  the program; any payload it carries is replaced\n"
    "  --out FILE        the program with the database (may be EXE itself)\n"
    "  --archive FILE    also keep the archive\n"
    "  --method N        0 stores, 1-6 compresses with that method (default: the smallest of 1-6)\n";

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

Options ParseOptions(int argc, char** argv) {
  using command_line::ValueOption;
  Options options;
  const std::vector<std::string> rest = command_line::Parse(
      argc, argv,
      {ValueOption("--members", options.members), ValueOption("--town", options.town),
       ValueOption("--help-file", options.help), ValueOption("--executable", options.executable),
       ValueOption("--out", options.out), ValueOption("--archive", options.archive),
       ValueOption("--method", options.method)});
  if (!rest.empty()) command_line::UsageError("unexpected argument " + rest[0]);
  if (options.members.empty() == options.town.empty()) command_line::UsageError("give one of --members and --town");
  if (options.help.empty()) command_line::UsageError("give the --help-file");
  if (options.executable.empty() != options.out.empty()) {
    command_line::UsageError("give --executable and --out together");
  }
  if (options.out.empty() && options.archive.empty()) command_line::UsageError("give --out or --archive");
  // The files go through the platform layer, which takes the program's
  // paths; the town folder is read by the standard streams as given.
  for (std::string* path : {&options.members, &options.help, &options.executable, &options.out, &options.archive}) {
    *path = command_line::ProgramText(path->c_str(), "a path");
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  command_line::Start("zorvik-database", kUsage);
  const Options options = ParseOptions(argc, argv);
  int method = kEveryMethod;
  if (!ParseMethod(options.method, method)) command_line::UsageError("bad value for --method");

  DatabaseMembers members;
  std::string error;
  if (options.members.empty()) {
    if (!MembersFromTown(options.town, members, error)) command_line::Fail(error);
  } else if (!MembersFromFolder(options.members, members, error)) {
    command_line::Fail(command_line::Shown(error));  // names the member by its program path
  }
  if (!ReadWholeFile(options.help, members.help)) command_line::Fail("cannot read " + command_line::Shown(options.help));

  std::vector<WriterGroup> groups;
  std::vector<uint8_t> archive;
  if (!DatabaseGroups(members, groups, error) || !BuildDatabaseArchive(groups, method, archive, error)) {
    command_line::Fail(error);
  }

  // The release, tried through the program's own start-up before anything
  // is written (the program itself when there is one, else any carrier).
  std::vector<uint8_t> executable = PayloadCarrier(), release;
  if (!options.out.empty() && !ReadWholeFile(options.executable, executable)) {
    command_line::Fail("cannot read " + command_line::Shown(options.executable));
  }
  if (!AttachPayload(executable, archive, release, error) || !ReleaseStarts(release, error)) {
    command_line::Fail(error);
  }

  if (!options.archive.empty() && (!MakeParentFolders(options.archive) || !WriteWholeFile(options.archive, archive))) {
    command_line::Fail("cannot write " + command_line::Shown(options.archive));
  }
  if (options.out.empty()) {
    std::printf("zorvik-database: %s: archive of %zu bytes\n", command_line::Shown(options.archive).c_str(),
                archive.size());
    return 0;
  }
  if (!MakeParentFolders(options.out) || !WriteWholeFile(options.out, release)) {
    command_line::Fail("cannot write " + command_line::Shown(options.out));
  }
  std::printf("zorvik-database: %s: archive of %zu bytes appended\n", command_line::Shown(options.out).c_str(),
              archive.size());
  return 0;
}
