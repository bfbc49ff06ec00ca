// zorvik-payload: appends any archive of the program's format to an
// executable as its payload (docs/payload-format.md), writing the
// archive's size into the executable's payload size record. A payload the
// executable already carries is replaced. The result is first started
// through the program's own start-up, and an archive the program would
// refuse, or whose extra members it would leave behind, is refused.
//
//   zorvik-payload EXECUTABLE ARCHIVE OUT      (OUT may be EXECUTABLE)
//
// Exit codes: 0 done, 1 failed, 2 bad options.
#include <string>
#include <vector>

#include "tools/common/command_line.h"
#include "tools/common/output_files.h"
#include "tools/writer/payload_builder.h"
#include "tools/writer/release_check.h"

namespace {

const char kUsage[] =
    "usage: zorvik-payload EXECUTABLE ARCHIVE OUT\n"
    "  appends ARCHIVE (org.sdb, flat.sdb, indices.sdb and help.chm) to EXECUTABLE as its\n"
    "  payload, replacing any payload it carries, and writes OUT (may be EXECUTABLE)\n";

}  // namespace

int main(int argc, char** argv) {
  command_line::Start("zorvik-payload", kUsage);
  std::vector<std::string> files = command_line::Parse(argc, argv, {});
  if (files.size() != 3) command_line::UsageError("give EXECUTABLE, ARCHIVE and OUT");
  for (std::string& file : files) file = command_line::ProgramText(file.c_str(), "a path");
  std::vector<uint8_t> executable, archive, release;
  std::string error;
  if (!ReadWholeFile(files[0], executable)) command_line::Fail("cannot read " + command_line::Shown(files[0]));
  if (!ReadWholeFile(files[1], archive)) command_line::Fail("cannot read " + command_line::Shown(files[1]));
  if (!AttachPayload(executable, archive, release, error) || !ReleaseStarts(release, error)) {
    command_line::Fail(error);
  }
  if (!MakeParentFolders(files[2]) || !WriteWholeFile(files[2], release)) {
    command_line::Fail("cannot write " + command_line::Shown(files[2]));
  }
  return 0;
}
