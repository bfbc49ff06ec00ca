// The in-memory directory: fixed-capacity tables built once at start-up from
// the three directory members (see docs/directory-format.md) and only read
// afterwards, by the main thread and the search worker alike, without locks.
// Every text pointer points into a member image.
#pragma once

#include <cstdint>

// Table capacities; every id is below the capacity of its map.
constexpr int kStreetCapacity = 4096;           // streets and street ids
constexpr int kStreetTypeCapacity = 1024;       // street type ids
constexpr int kResidentialCapacity = 32768;     // residential records
constexpr int kEntryCapacity = 8192;            // organisation entries (lines)
constexpr int kDepartmentCapacity = 8192;       // department ids
constexpr int kOrganisationCapacity = 2048;     // organisations and their ids

// The street type used when a street id has no street.
constexpr uint32_t FallbackStreetType = 1023;

// The byte between the surname and the initials of a residential name.
constexpr char kNameSeparator = '\x01';

// Phone numbers are below this bound: the display shows five digits.
constexpr uint32_t kPhoneLimit = 100000;

struct Street {
  uint32_t typeId;
  const char* name;
};

struct ResidentialRecord {
  uint32_t phone;
  const char* name;  // surname, kNameSeparator, initials
  uint16_t streetId;
  uint16_t houseCode;
  uint16_t flatNumber;
};

struct OrganisationEntry {
  uint32_t phone;
  uint16_t organisationId;
  uint16_t departmentId;
};

struct Organisation {
  const char* name;
  uint16_t streetId;
  uint16_t houseCode;
  uint16_t flatNumber;  // the office
};

struct DirectoryTables {
  Street streets[kStreetCapacity];
  const Street* streetsById[kStreetCapacity];
  const char* streetTypesById[kStreetTypeCapacity];

  ResidentialRecord residential[kResidentialCapacity];
  uint16_t residentialCount;

  OrganisationEntry entries[kEntryCapacity];
  uint16_t entryCount;
  const char* departmentsById[kDepartmentCapacity];
  Organisation organisations[kOrganisationCapacity];
  const Organisation* organisationsById[kOrganisationCapacity];
};

// The single directory of the run (static storage).
extern DirectoryTables directoryTables;

// Lookups by id: the element, or nullptr for an empty slot or an id beyond
// the map.
const Street* FindStreet(uint32_t streetId);
const char* FindStreetType(uint32_t typeId);
const char* FindDepartment(uint32_t departmentId);
const Organisation* FindOrganisation(uint32_t organisationId);

// Records and entries by index (index < the count).
inline const ResidentialRecord& ResidentialAt(uint32_t index) { return directoryTables.residential[index]; }
inline const OrganisationEntry& EntryAt(uint32_t index) { return directoryTables.entries[index]; }
