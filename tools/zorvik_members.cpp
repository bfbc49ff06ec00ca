// zorvik-members: turns the town's source data into the three directory
// members indices.sdb, org.sdb and flat.sdb (code page 1251).
//
//   zorvik-members [--town DIR] --out DIR     (town default: data/town)
//
// Data that the program's tables could not hold, or would not show whole,
// is refused with a message naming the file and line, and nothing is
// written. The members are written together or not at all, into the --out
// folder, which is created when missing.
#include <cstdio>
#include <string>

#include "directory/member_image.h"
#include "tools/common/command_line.h"
#include "tools/common/output_files.h"
#include "tools/writer/database_builder.h"

namespace {

const char kUsage[] =
    "usage: zorvik-members [--town DIR] --out DIR\n"
    "  --town DIR  the town's source data (default: data/town)\n"
    "  --out DIR   where indices.sdb, org.sdb and flat.sdb are written (created when missing)\n";

}  // namespace

int main(int argc, char** argv) {
  command_line::Start("zorvik-members", kUsage);
  std::string town, out;
  const std::vector<std::string> rest = command_line::Parse(
      argc, argv, {command_line::ValueOption("--town", town), command_line::ValueOption("--out", out)});
  if (!rest.empty()) command_line::UsageError("unexpected argument " + rest[0]);
  if (out.empty()) command_line::UsageError("give the --out folder");
  if (town.empty()) town = "data/town";

  DatabaseMembers members;
  TownData data;
  std::string error;
  if (!MembersFromTown(town, members, error, &data)) command_line::Fail(error);
  const std::vector<OutputFile> files = {{kStreetDictionaryMember, &members.streetDictionary},
                                         {kOrganisationsMember, &members.organisations},
                                         {kResidentialMember, &members.residential}};
  if (!WriteFilesTogether(command_line::ProgramText(out.c_str(), "--out"), files, error)) command_line::Fail(error);
  std::printf("zorvik-members: %zu streets, %zu organisations with %zu lines, %zu residents\n", data.streets.size(),
              data.organisations.size(), data.lines.size(), data.residents.size());
  return 0;
}
