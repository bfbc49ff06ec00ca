// What the rows of a town must mean together before they become members,
// beyond what each row says alone (town_data.h) and what the tables can
// hold (member_writer.h). Each refusal names the file and line.
#pragma once

#include <string>

#include "tools/writer/member_writer.h"
#include "tools/writer/town_data.h"

// Refuses an id used twice in one file (naming both lines), a street type,
// street or department referred to but not in its file, an empty street
// type, street, organisation or department name, and a flat or office
// given without a house (a house code 0 would hide it).
bool CheckTownData(const TownData& town, std::string& error);

// Refuses every address and resident name that would be cut when shown:
// composed as the program composes them (ComposeAddress,
// FormatResidentialName), each must fit the display's 256-byte buffers
// with its terminator. Builds the program's street tables from
// `streetDictionary` (the indices.sdb written from `town`) to do so, which
// must outlive any later use of those tables.
bool CheckDisplayTexts(const TownData& town, MemberBytes& streetDictionary, std::string& error);
