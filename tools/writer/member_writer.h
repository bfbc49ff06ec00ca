// Writing the three directory members from the town's data, in the formats
// of docs/directory-format.md. Entries are sorted by phone (rows sharing a
// phone keep their order). Each function refuses data that the program's
// tables cannot hold, with `error` naming the offending row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/writer/town_data.h"

using MemberBytes = std::vector<uint8_t>;

// indices.sdb: at most 4096 streets, street ids below 4096, type ids below
// 1024, texts shorter than 256 bytes.
bool WriteStreetDictionary(const TownData& town, MemberBytes& out, std::string& error);

// org.sdb: at most 8192 lines, 2048 organisations; organisation ids below
// 2048 and every line's organisation present; department ids below 8192;
// phones below 100000 and at most 255 lines per phone; texts shorter than
// 256 bytes; address street ids below 4096.
bool WriteOrganisations(const TownData& town, MemberBytes& out, std::string& error);

// flat.sdb: at most 32768 residents; a surname and initials each present
// and without the name separator; the stored name shorter than 256 bytes;
// phones below 100000, at most 255 residents per phone; street ids below
// 4096.
bool WriteResidential(const TownData& town, MemberBytes& out, std::string& error);
