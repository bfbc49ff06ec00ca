// The town's source data in memory, texts already in code page 1251 and
// upper case: what data/town/*.txt hold (see docs/directory-format.md) and
// what the member writer turns into indices.sdb, flat.sdb and org.sdb.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where a row came from, for messages: "residents.txt:120" (empty for rows
// made in code).
using SourceLine = std::string;

struct AddressFields {
  uint32_t streetId = 0;
  uint32_t houseCode = 0;   // as stored: number << 8 | kind or letter
  uint32_t flatNumber = 0;  // 0: none
};

struct StreetTypeRow {
  uint32_t id = 0;
  std::string text;
  SourceLine where;
};

struct StreetRow {
  uint32_t id = 0;
  uint32_t typeId = 0;
  std::string name;
  SourceLine where;
};

struct ResidentRow {
  uint32_t phone = 0;
  std::string surname;
  std::string initials;  // letters only, e.g. "ИО"
  AddressFields address;
  SourceLine where;
};

struct OrganisationRow {
  uint32_t id = 0;
  std::string name;
  AddressFields address;  // flatNumber: the office
  SourceLine where;
};

struct DepartmentRow {
  uint32_t id = 0;
  std::string name;
  SourceLine where;
};

struct LineRow {
  uint32_t phone = 0;
  uint32_t organisationId = 0;
  uint32_t departmentId = 0;
  SourceLine where;
};

struct TownData {
  std::vector<StreetTypeRow> streetTypes;
  std::vector<StreetRow> streets;
  std::vector<ResidentRow> residents;
  std::vector<OrganisationRow> organisations;
  std::vector<DepartmentRow> departments;
  std::vector<LineRow> lines;
};

// The files of a town folder, in the order they are read.
constexpr const char* kStreetTypesFile = "street_types.txt";
constexpr const char* kStreetsFile = "streets.txt";
constexpr const char* kOrganisationsFile = "organisations.txt";
constexpr const char* kDepartmentsFile = "departments.txt";
constexpr const char* kLinesFile = "lines.txt";
constexpr const char* kResidentsFile = "residents.txt";

// Reads the six files of `folder` (UTF-8, tab-separated, "#" lines are
// comments; lines end in LF, CR LF or CR). On a file that cannot be read, a
// line with the wrong number of columns, a number that does not parse or a
// phone above 99999, a house or flat that cannot be written, initials that
// are not initials, text that is not UTF-8, a character outside code page
// 1251 or a control character, returns false with `error` naming the file
// and line (and for the characters their place and bytes). What the rows
// mean together is CheckTownData's (town_checks.h).
bool ReadTownData(const std::string& folder, TownData& town, std::string& error);

// The house column as the files write it: "" (no house), "15", "15А",
// "ОБЩ. 3", "МОД. 2", "ДОРЖН." (code page 1251, upper case). False when it
// cannot be stored.
bool ParseHouse(const std::string& text, uint32_t& houseCode);
// The inverse, for the generator and messages.
std::string HouseText(uint32_t houseCode);
