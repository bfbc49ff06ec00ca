// zorvik-database: packs the four database members into an archive of the
// program's format and appends it, as the payload, to a copy of the
// program's executable: the last step of a release (scripts/release.sh).
//
//   zorvik-database --members DIR --help FILE --executable EXE --out FILE
//                   [--archive FILE]
//
// DIR holds org.sdb, flat.sdb and indices.sdb (zorvik-members); FILE is the
// compiled help. Each member is stored under its bare name. --archive also
// keeps the archive itself. Exit codes: 0 done, 1 a file could not be read
// or written, 2 bad options.
#include <cstdio>
#include <string>
#include <vector>

#include "directory/member_image.h"
#include "tools/writer/archive_writer.h"
#include "tools/writer/payload_builder.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::fprintf(stderr,
               "usage: zorvik-database --members DIR --help FILE --executable EXE --out FILE "
               "[--archive FILE]\n");
  return kExitUsage;
}

int Failed(const std::string& message) {
  std::fprintf(stderr, "zorvik-database: %s\n", message.c_str());
  return kExitFailed;
}

struct Options {
  std::string members, help, executable, out, archive;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (option == "--members") {
      options.members = value;
    } else if (option == "--help") {
      options.help = value;
    } else if (option == "--executable") {
      options.executable = value;
    } else if (option == "--out") {
      options.out = value;
    } else if (option == "--archive") {
      options.archive = value;
    } else {
      return false;
    }
  }
  return !options.members.empty() && !options.help.empty() && !options.executable.empty() &&
         !options.out.empty();
}

// One stored member, read whole from `path`.
bool AddMember(const std::string& path, const char* name, std::vector<WriterGroup>& groups) {
  WriterGroup group;
  WriterMember member;
  member.name = name;
  if (!ReadWholeFile(path, member.data)) return false;
  group.members.push_back(std::move(member));
  groups.push_back(std::move(group));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();

  struct Source {
    std::string path;
    const char* name;
  };
  const Source sources[] = {
      {options.members + "/" + kOrganisationsMember, kOrganisationsMember},
      {options.members + "/" + kResidentialMember, kResidentialMember},
      {options.members + "/" + kStreetDictionaryMember, kStreetDictionaryMember},
      {options.help, kHelpMember},
  };
  std::vector<WriterGroup> groups;
  for (const Source& source : sources) {
    if (!AddMember(source.path, source.name, groups)) return Failed("cannot read " + source.path);
  }

  std::vector<uint8_t> archive;
  std::string error;
  if (!BuildArchive(groups, ArchiveOptions{}, archive, error)) return Failed(error);
  if (!options.archive.empty() && !WriteWholeFile(options.archive, archive)) {
    return Failed("cannot write " + options.archive);
  }

  std::vector<uint8_t> executable, release;
  if (!ReadWholeFile(options.executable, executable)) {
    return Failed("cannot read " + options.executable);
  }
  if (!AttachPayload(executable, archive, release, error)) return Failed(error);
  if (!WriteWholeFile(options.out, release)) return Failed("cannot write " + options.out);
  std::printf("zorvik-database: %s: archive of %zu bytes appended\n", options.out.c_str(),
              archive.size());
  return 0;
}
