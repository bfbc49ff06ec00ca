/*
 * Produces the database's member bytes, then turns them into writer groups. It either builds the
 * bytes from a town folder's data or reads already built member files from a folder.
 * MembersFromTown reads the rows, fills the street dictionary, organisations and residential
 * members, then checks the rows together. A failing step ends the chain. DatabaseGroups gives each
 * of four members, help included, a single-member group with a fixed DOS date and time.
 */
#include "tools/writer/database_builder.h"

#include "directory/member_image.h"
#include "tools/writer/member_writer.h"
#include "tools/writer/payload_builder.h"
#include "tools/writer/town_checks.h"
#include "tools/writer/town_data.h"

bool MembersFromTown(const std::string& townFolder, DatabaseMembers& members, std::string& error,
                     TownData* rows) {
  TownData own;
  // A caller passing `rows` keeps the parsed town data; otherwise it lives in a local.
  TownData& town = rows != nullptr ? *rows : own;
  // The writers refuse what the tables cannot hold, row by row; what the
  // rows mean together is checked on rows known to fit.
  if (!ReadTownData(townFolder, town, error) || !WriteStreetDictionary(town, members.streetDictionary, error) ||
      !WriteOrganisations(town, members.organisations, error) || !WriteResidential(town, members.residential, error) ||
      !CheckTownData(town, error) || !CheckDisplayTexts(town, members.streetDictionary, error)) {
    // The message gets the folder as prefix, as in "folder/message".
    error = townFolder + "/" + error;
    return false;
  }
  return true;
}

// Reads three members only; `members.help` is left as it is.
bool MembersFromFolder(const std::string& folder, DatabaseMembers& members, std::string& error) {
  const struct {
    const char* name;
    std::vector<uint8_t>* bytes;
  } files[] = {{kOrganisationsMember, &members.organisations},
               {kResidentialMember, &members.residential},
               {kStreetDictionaryMember, &members.streetDictionary}};
  for (const auto& file : files) {
    const std::string path = folder + "/" + file.name;
    if (!ReadWholeFile(path, *file.bytes)) {
      error = "cannot read " + path;
      return false;
    }
  }
  return true;
}

bool DatabaseGroups(const DatabaseMembers& members, std::vector<WriterGroup>& groups, std::string& error) {
  const struct {
    const char* name;
    const std::vector<uint8_t>* bytes;
  } order[] = {{kOrganisationsMember, &members.organisations},
               {kResidentialMember, &members.residential},
               {kStreetDictionaryMember, &members.streetDictionary},
               {kHelpMember, &members.help}};
  groups.clear();
  for (const auto& member : order) {
    // Fails on any empty member rather than writing an entry of 0 bytes.
    if (member.bytes->empty()) {
      error = std::string(member.name) + " is empty; the program cannot load an empty member";
      return false;
    }
    // Each member gets its own group, in the fixed order of `order`; the group stays stored unless
    // the caller changes it.
    WriterGroup group;
    WriterMember entry;
    entry.name = member.name;
    entry.data = *member.bytes;
    entry.dosDate = kDatabaseDosDate;
    entry.dosTime = kDatabaseDosTime;
    group.members.push_back(entry);
    groups.push_back(group);
  }
  return true;
}
