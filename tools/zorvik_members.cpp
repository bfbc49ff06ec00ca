// zorvik-members: turns the town's source data into the three directory
// members indices.sdb, org.sdb and flat.sdb (code page 1251).
//
//   zorvik-members [--town DIR] --out DIR     (town default: data/town)
//
// Data that the program's tables could not hold is refused with a message
// naming the file and line, and nothing is written.
#include <cstdio>
#include <fstream>
#include <string>

#include "directory/member_image.h"
#include "tools/common/memory_failure.h"
#include "tools/writer/member_writer.h"
#include "tools/writer/town_data.h"

namespace {

bool WriteMember(const std::string& folder, const char* name, const MemberBytes& bytes) {
  std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "zorvik-members: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: zorvik-members [--town DIR] --out DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  EndOnMemoryFailure("zorvik-members");
  std::string town = "data/town";
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--town" && i + 1 < argc) {
      town = argv[++i];
    } else if (option == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  TownData data;
  std::string error;
  MemberBytes streets, organisations, residential;
  if (!ReadTownData(town, data, error) || !WriteStreetDictionary(data, streets, error) ||
      !WriteOrganisations(data, organisations, error) || !WriteResidential(data, residential, error)) {
    std::fprintf(stderr, "zorvik-members: %s/%s\n", town.c_str(), error.c_str());
    return 1;
  }
  if (!WriteMember(out, kStreetDictionaryMember, streets) || !WriteMember(out, kOrganisationsMember, organisations) ||
      !WriteMember(out, kResidentialMember, residential)) {
    return 1;
  }
  std::printf("zorvik-members: %zu streets, %zu organisations with %zu lines, %zu residents\n", data.streets.size(),
              data.organisations.size(), data.lines.size(), data.residents.size());
  return 0;
}
