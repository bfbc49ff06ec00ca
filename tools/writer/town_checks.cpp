/*
 * Checks that a town's rows agree with one another and that their texts fit the display once
 * composed. CheckTownData first indexes every id table into a map, so that later reference checks
 * can look ids up, and then walks the rows in file order. CheckDisplayTexts loads the street
 * tables from the dictionary bytes before composing any address. Both stop at the first problem
 * and leave a single message in `error`.
 */
#include "tools/writer/town_checks.h"

#include <cstring>
#include <map>

#include "directory/build_tables.h"
#include "directory/compose_address.h"
#include "directory/directory_tables.h"
#include "directory/text_builder.h"
#include "search/cell_text.h"
#include "tools/common/cp1251.h"

namespace {

bool Refuse(const SourceLine& where, const std::string& what, std::string& error) {
  // A row without a source line is named "(row)", so the message still has a place before the
  // colon.
  error = (where.empty() ? std::string("(row)") : where) + ": " + what;
  return false;
}

// Rows by id; the first row of each id.
template <typename Row>
using RowsById = std::map<uint32_t, const Row*>;

template <typename Row>
bool IndexIds(const std::vector<Row>& rows, const char* what, RowsById<Row>& byId, std::string& error) {
  for (const Row& row : rows) {
    // emplace keeps the first row of an id. A repeat is refused naming both lines: with id 5 at
    // streets.txt:3 and again at streets.txt:9, the message is "streets.txt:9: street id 5 is
    // already used at streets.txt:3".
    auto [first, inserted] = byId.emplace(row.id, &row);
    if (!inserted) {
      return Refuse(row.where, std::string(what) + " id " + std::to_string(row.id) + " is already used at " +
                                   first->second->where, error);
    }
  }
  return true;
}

bool CheckName(const std::string& name, const char* what, const SourceLine& where, std::string& error) {
  if (name.empty()) return Refuse(where, std::string("empty ") + what, error);
  return true;
}

bool CheckAddress(const AddressFields& address, const RowsById<StreetRow>& streets, const char* flatWord,
                  const SourceLine& where, std::string& error) {
  if (streets.count(address.streetId) == 0) {
    return Refuse(where, "street id " + std::to_string(address.streetId) + " has no street in " + kStreetsFile, error);
  }
  // Either of the two no-flat values means there is no flat, so only a real flat or office number
  // counts here.
  const bool hasFlat = address.flatNumber != kNoFlat && address.flatNumber != kNoFlatAlt;
  if (address.houseCode == kNoHouse && hasFlat) {
    return Refuse(where, std::string(flatWord) + " " + std::to_string(address.flatNumber) +
                             " without a house: it would never be shown", error);
  }
  return true;
}

// Large enough for any composition of 255-byte texts, so that the length
// of the whole text is seen.
constexpr size_t kWideBufferSize = 4 * kTextBufferSize;

bool CheckShownLength(const char* text, const char* what, const SourceLine& where, std::string& error) {
  const size_t length = std::strlen(text);
  // A length of kTextBufferSize - 1 is the longest that still leaves room for the terminator. The
  // wide buffer lets a longer composition show its full length instead of being cut to fit.
  if (length < kTextBufferSize) return true;
  return Refuse(where, std::string(what) + " \"" + cp1251::ToUtf8(text) + "\" takes " + std::to_string(length) +
                           " bytes when shown, more than the " + std::to_string(kTextBufferSize - 1) +
                           " the display holds", error);
}

bool CheckShownAddress(const AddressFields& address, const SourceLine& where, std::string& error) {
  char text[kWideBufferSize];
  // The narrowing casts keep every parsed value: ids and flats are read up to 0xFFFF, and a house
  // code is at most 255 << 8 | 255.
  ComposeAddress(static_cast<uint16_t>(address.streetId), static_cast<uint16_t>(address.houseCode),
                 static_cast<uint16_t>(address.flatNumber), text, sizeof text);
  return CheckShownLength(text, "the address", where, error);
}

}  // namespace

bool CheckTownData(const TownData& town, std::string& error) {
  RowsById<StreetTypeRow> types;
  RowsById<StreetRow> streets;
  RowsById<OrganisationRow> organisations;
  RowsById<DepartmentRow> departments;
  // The || stops at the first table with a repeated id. All four maps must be filled before the
  // reference checks below use them.
  if (!IndexIds(town.streetTypes, "street type", types, error) || !IndexIds(town.streets, "street", streets, error) ||
      !IndexIds(town.organisations, "organisation", organisations, error) ||
      !IndexIds(town.departments, "department", departments, error)) {
    return false;
  }
  for (const StreetTypeRow& type : town.streetTypes) {
    if (!CheckName(type.text, "street type text", type.where, error)) return false;
  }
  for (const StreetRow& street : town.streets) {
    if (!CheckName(street.name, "street name", street.where, error)) return false;
    // A street whose type id is not in the street type file is refused, naming that file.
    if (types.count(street.typeId) == 0) {
      return Refuse(street.where, "street type id " + std::to_string(street.typeId) + " has no type in " +
                                      kStreetTypesFile, error);
    }
  }
  for (const OrganisationRow& organisation : town.organisations) {
    if (!CheckName(organisation.name, "organisation name", organisation.where, error) ||
        !CheckAddress(organisation.address, streets, "office", organisation.where, error)) {
      return false;
    }
  }
  for (const DepartmentRow& department : town.departments) {
    if (!CheckName(department.name, "department name", department.where, error)) return false;
  }
  // Each line row must name both an existing organisation and an existing department.
  for (const LineRow& line : town.lines) {
    if (organisations.count(line.organisationId) == 0) {
      return Refuse(line.where, "organisation " + std::to_string(line.organisationId) + " does not exist in " +
                                    kOrganisationsFile, error);
    }
    if (departments.count(line.departmentId) == 0) {
      return Refuse(line.where, "department id " + std::to_string(line.departmentId) + " has no department in " +
                                    kDepartmentsFile, error);
    }
  }
  for (const ResidentRow& resident : town.residents) {
    if (!CheckAddress(resident.address, streets, "flat", resident.where, error)) return false;
  }
  return true;
}

bool CheckDisplayTexts(const TownData& town, MemberBytes& streetDictionary, std::string& error) {
  MemberImage image;
  // The image points at the dictionary's own bytes. BuildStreetTables has to run before
  // ComposeAddress, which looks streets up in those tables.
  image.bytes = streetDictionary.data();
  image.length = static_cast<int32_t>(streetDictionary.size());
  BuildStreetTables(image);
  for (const OrganisationRow& organisation : town.organisations) {
    if (!CheckShownAddress(organisation.address, organisation.where, error)) return false;
  }
  for (const ResidentRow& resident : town.residents) {
    if (!CheckShownAddress(resident.address, resident.where, error)) return false;
    // Surname and initials are joined with kNameSeparator before formatting, so the length checked
    // is that of the formatted text.
    const std::string name = resident.surname + kNameSeparator + resident.initials;
    char text[kWideBufferSize];
    FormatResidentialName(name.c_str(), text, sizeof text);
    if (!CheckShownLength(text, "the name", resident.where, error)) return false;
  }
  return true;
}
