// The database archive: the three directory members and the help file,
// each stored under its bare name, as the start-up sequence expects them.
#pragma once

#include <string>
#include <vector>

#include "tools/writer/archive_writer.h"
#include "tools/writer/town_data.h"

// The time every member of a database carries (2026-01-01 00:00), so that
// the same data always gives the same archive.
constexpr uint16_t kDatabaseDosDate = (46 << 9) | (1 << 5) | 1;
constexpr uint16_t kDatabaseDosTime = 0;

struct DatabaseMembers {
  std::vector<uint8_t> organisations;     // org.sdb
  std::vector<uint8_t> residential;       // flat.sdb
  std::vector<uint8_t> streetDictionary;  // indices.sdb
  std::vector<uint8_t> help;              // help.chm
};

// Builds the members from a town folder (data/town), refusing, with the
// file and line, every row that the program's tables could not hold or
// would not show whole (town_data.h, town_checks.h, member_writer.h); the
// help file is not touched.
// `town`, when given, receives the rows read.
bool MembersFromTown(const std::string& townFolder, DatabaseMembers& members, std::string& error,
                     TownData* town = nullptr);

// Reads org.sdb, flat.sdb and indices.sdb from a folder.
bool MembersFromFolder(const std::string& folder, DatabaseMembers& members, std::string& error);

// The four members in loading order, each a group of its own; every member
// must have at least one byte (the program refuses empty members).
bool DatabaseGroups(const DatabaseMembers& members, std::vector<WriterGroup>& groups, std::string& error);
