// Helpers shared by the directory and search tests: recognising the fatal
// path of a member load, and loading small directories into directoryTables.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directory/build_tables.h"
#include "directory/member_image.h"
#include "platform/platform.h"
#include "tests/support/fatal_catcher.h"
#include "tools/writer/member_writer.h"
#include "tools/writer/town_data.h"

namespace test_support {

// True when `action` ended in MemberLoadFailed: its message and exit code 1.
template <typename Action>
bool EndsInMemberLoadFailed(Action action) {
  const fatal::Outcome outcome = fatal::Run(action);
  const fatal::Message& m = outcome.message;
  return outcome.exited && outcome.code == 1 && m.count == 1 && m.text == "Ошибка распаковки базы данных." &&
         m.caption == "Ошибка" && m.style == platform::kMessagePlain;
}

inline MemberImage ImageOf(std::vector<uint8_t>& bytes) {
  MemberImage image;
  image.bytes = bytes.data();
  image.length = static_cast<int32_t>(bytes.size());
  return image;
}

// The three members of a town, kept alive while the tables point into them.
struct TownMembers {
  MemberBytes streets, organisations, residential;
};

// Writes the town's members and builds directoryTables from them; fails the
// test if the writer refuses the data.
inline void LoadTown(const TownData& town, TownMembers& members) {
  std::string error;
  ASSERT_TRUE(WriteStreetDictionary(town, members.streets, error)) << error;
  ASSERT_TRUE(WriteOrganisations(town, members.organisations, error)) << error;
  ASSERT_TRUE(WriteResidential(town, members.residential, error)) << error;
  BuildStreetTables(ImageOf(members.streets));
  BuildOrganisationTables(ImageOf(members.organisations));
  BuildResidentialTables(ImageOf(members.residential));
}

inline AddressFields Address(uint32_t street, uint32_t house, uint32_t flat) {
  AddressFields a;
  a.streetId = street;
  a.houseCode = house;
  a.flatNumber = flat;
  return a;
}

inline ResidentRow Resident(uint32_t phone, const char* surname, const char* initials, AddressFields address) {
  ResidentRow r;
  r.phone = phone;
  r.surname = surname;
  r.initials = initials;
  r.address = address;
  return r;
}

inline LineRow Line(uint32_t phone, uint32_t organisation, uint32_t department) {
  LineRow l;
  l.phone = phone;
  l.organisationId = organisation;
  l.departmentId = department;
  return l;
}

// A small town: types 1 УЛ. and 2 ПР.; streets 10 ЛЕНИНА (УЛ.), 11 МИРА
// (ПР.), 12 САДОВАЯ (type 5, which has no text).
inline TownData SmallTown() {
  TownData town;
  town.streetTypes = {{1, "УЛ.", ""}, {2, "ПР.", ""}};
  town.streets = {{10, 1, "ЛЕНИНА", ""}, {11, 2, "МИРА", ""}, {12, 5, "САДОВАЯ", ""}};
  return town;
}

}  // namespace test_support
