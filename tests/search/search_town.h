// A small directory for the search tests, with the cases the match, the
// cell texts and the orderings must handle.
#pragma once

#include "directory/directory_tables.h"
#include "tests/directory/test_support.h"

namespace search_town {

// Residents (file order; the writer sorts them by phone):
//   23456 ИВАНОВ И.И.       УЛ., ЛЕНИНА, Д. 15, КВ. 7
//    2345 ИВАНОВА А.А.      ПР., МИРА, ОБЩ. 3
//    1234 ИВАНОВ А.А.       УЛ., ЛЕНИНА15А
//   23456 ПЕТРОВ ИО.В.      ???, ???, Д. 2      (street 99 does not exist)
//      77 ЖУКОВ Ё.Е.        УЛ., ЛЕНИНА         (house 0, flat 5)
//   50000 SMITH J.J.        ПР., МИРА, ДОРЖН.
//   50000 ЁЛКИН Б.Б.        УЛ., ЛЕНИНА, Д. 1
// Organisations: 1 ЗАВОД (УЛ., ЛЕНИНА, Д. 1, office 12), 2 АПТЕКА (ПР.,
// МИРА, МОД. 4). Departments: 5 БУХГАЛТЕРИЯ, 6 ПРИЕМНАЯ.
// Lines (file order): 23456 ЗАВОД/ПРИЕМНАЯ, 1234 АПТЕКА/БУХГАЛТЕРИЯ,
// 23456 ЗАВОД/department 9 (missing), 99 АПТЕКА/ПРИЕМНАЯ.
inline TownData Town() {
  using test_support::Address;
  using test_support::Line;
  using test_support::Resident;
  TownData town = test_support::SmallTown();
  town.residents = {
      Resident(23456, "ИВАНОВ", "ИИ", Address(10, 0x0F00, 7)),
      Resident(2345, "ИВАНОВА", "АА", Address(11, 0x0301, 0)),
      Resident(1234, "ИВАНОВ", "АА", Address(10, 0x0FC0, 0)),
      Resident(23456, "ПЕТРОВ", "ИОВ", Address(99, 0x0200, 0)),
      Resident(77, "ЖУКОВ", "ЁЕ", Address(10, 0, 5)),
      Resident(50000, "SMITH", "JJ", Address(11, 0x0003, 0)),
      Resident(50000, "ЁЛКИН", "ББ", Address(10, 0x0100, 0xFFFF)),
  };
  town.organisations = {{1, "ЗАВОД", Address(10, 0x0100, 12), ""}, {2, "АПТЕКА", Address(11, 0x0402, 0), ""}};
  town.departments = {{5, "БУХГАЛТЕРИЯ", ""}, {6, "ПРИЕМНАЯ", ""}};
  town.lines = {Line(23456, 1, 6), Line(1234, 2, 5), Line(23456, 1, 9), Line(99, 2, 6)};
  return town;
}

}  // namespace search_town
