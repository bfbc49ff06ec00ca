// Orderings of resultRows: every one sorts rows 0 .. count-1 ascending in
// place by its key and then calls RefreshResultList. Pivots come from the
// calling thread's platform::Random(), so the order of rows with equal keys
// depends on that thread's generator state and nothing else.
#pragma once

#include <cstdint>

// The text whose bytes order a row (compared as signed 8-bit values).
enum class TextKey {
  ResidentialName,   // the stored name: surname, 0x01, initials
  OrganisationName,  // name of the entry's organisation; missing ranks last
  DepartmentName,    // the entry's department name; missing ranks last
};
// Which table a row's phone comes from.
enum class PhoneKey { Residential, Organisation };

// Three-way radix quicksort of `n` row indices by their text keys from byte
// `depth` on.
void MultikeySort(uint16_t* rows, int n, int depth, TextKey key);
// Randomised quicksort of `n` row indices by phone (unsigned).
void PhoneSort(uint16_t* rows, int n, PhoneKey key);

// By phone, of the directory of directoryKind.
void OrderByPhone();
// Residential: by the whole stored name.
void OrderByName();
// Organisations: by organisation name, or by department name.
void OrderByOrganisation();
void OrderByDepartment();

// Repaints the visible rows through the current ResultView.
void RefreshResultList();
