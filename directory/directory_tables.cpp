/*
 * Holds the single directory in static storage and gives bounds-checked lookups into its id maps.
 */
#include "directory/directory_tables.h"

DirectoryTables directoryTables;

const Street* FindStreet(uint32_t streetId) {
  // An id at or above the capacity gives nullptr instead of reading past the map; an id inside it
  // may still find an empty slot.
  return streetId < kStreetCapacity ? directoryTables.streetsById[streetId] : nullptr;
}

const char* FindStreetType(uint32_t typeId) {
  return typeId < kStreetTypeCapacity ? directoryTables.streetTypesById[typeId] : nullptr;
}

const char* FindDepartment(uint32_t departmentId) {
  return departmentId < kDepartmentCapacity ? directoryTables.departmentsById[departmentId] : nullptr;
}

const Organisation* FindOrganisation(uint32_t organisationId) {
  return organisationId < kOrganisationCapacity ? directoryTables.organisationsById[organisationId] : nullptr;
}
