/*
 * Serialises the town's rows into the byte layouts of the three directory members. Each Write
 * function clears its output and checks table sizes first. It then emits its sections in a fixed
 * order, checking each row just before that row's bytes go out, so after a refusal `out` is partly
 * filled and only `error` is meaningful. Numbers are 16-bit little-endian and texts end in a 0
 * byte. The organisation and residential members order their rows by phone with PhoneOrder and
 * lead with PutPhoneCountList. Every later per-entry section walks that same order, so entry i in
 * each section belongs to the same row.
 */
#include "tools/writer/member_writer.h"

#include <algorithm>
#include <numeric>

#include "directory/directory_tables.h"

namespace {

// Texts must fit the program's 256-byte work buffers with their terminator.
constexpr size_t kMaxTextLength = 255;
// One byte of a phone count list counts the entries of one phone.
constexpr uint32_t kMaxEntriesPerPhone = 255;
constexpr uint32_t kMaxU16 = 0xFFFF;

// A row without a source location is named "(row)" in the message.
bool Refuse(const SourceLine& where, const std::string& what, std::string& error) {
  error = (where.empty() ? std::string("(row)") : where) + ": " + what;
  return false;
}

// Only bits 0 to 15 are written, so callers check ranges before calling.
void PutU16(MemberBytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutText(MemberBytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// A 0 byte inside a text would act as the terminator PutText appends, cutting the text short when
// read back.
bool CheckText(const std::string& text, const char* what, const SourceLine& where, std::string& error) {
  if (text.size() > kMaxTextLength) return Refuse(where, std::string(what) + " is longer than 255 bytes", error);
  if (text.find('\0') != std::string::npos) return Refuse(where, std::string(what) + " holds a 0 byte", error);
  return true;
}

// The capacity is an exclusive bound: with 4096, id 4095 passes and id 4096 is refused.
bool CheckId(uint32_t id, uint32_t capacity, const char* what, const SourceLine& where, std::string& error) {
  if (id >= capacity) return Refuse(where, std::string(what) + " " + std::to_string(id) + " is not below " + std::to_string(capacity), error);
  return true;
}

// The && chain stops at the first bad field, so the error names that field.
bool CheckAddress(const AddressFields& address, const SourceLine& where, std::string& error) {
  return CheckId(address.streetId, kStreetCapacity, "street id", where, error) &&
         CheckId(address.houseCode, kMaxU16 + 1, "house code", where, error) &&
         CheckId(address.flatNumber, kMaxU16 + 1, "flat number", where, error);
}

void PutAddress(MemberBytes& out, const AddressFields& address) {
  PutU16(out, address.streetId);
  PutU16(out, address.houseCode);
  PutU16(out, address.flatNumber);
}

// The order of rows by phone, rows sharing a phone in their given order.
template <typename Row>
std::vector<size_t> PhoneOrder(const std::vector<Row>& rows) {
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps rows that share a phone in their file order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows[a].phone < rows[b].phone; });
  return order;
}

// The phone count list of rows taken in `order` (ascending phones).
template <typename Row>
bool PutPhoneCountList(MemberBytes& out, const std::vector<Row>& rows, const std::vector<size_t>& order,
                       std::string& error) {
  // Writes one count byte for each phone from 0 up to the highest phone present. Example: phones
  // 2, 2, 5 give the bytes 0, 0, 2, 0, 0, 1. Nothing follows the highest phone, and no rows give
  // no bytes.
  uint32_t nextPhone = 0;
  uint32_t run = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const Row& row = rows[order[i]];
    if (row.phone >= kPhoneLimit) return Refuse(row.where, "phone " + std::to_string(row.phone) + " has more than five digits", error);
    if (i > 0 && row.phone == rows[order[i - 1]].phone) {
      // `run` counts the entries of the current phone; the 256th entry is refused because a count
      // byte cannot hold it.
      if (++run > kMaxEntriesPerPhone) return Refuse(row.where, "more than 255 entries share phone " + std::to_string(row.phone), error);
      // Nothing has been written since this phone's count byte, so the last byte is that count.
      ++out.back();
      continue;
    }
    // Phones that no row uses get a zero count, keeping byte n the count of phone n.
    while (nextPhone < row.phone) {
      out.push_back(0);
      ++nextPhone;
    }
    out.push_back(1);
    run = 1;
    ++nextPhone;
  }
  return true;
}

}  // namespace

// Layout: street count, all names, then an id and type pair per street, then the type count, the
// type ids and the type texts. Streets and types stay in their given order, so name i pairs with
// id pair i.
bool WriteStreetDictionary(const TownData& town, MemberBytes& out, std::string& error) {
  out.clear();
  // The count is checked before it is written, so it fits in 16 bits.
  if (town.streets.size() > kStreetCapacity) return Refuse(kStreetsFile, "more than 4096 streets", error);
  PutU16(out, static_cast<uint32_t>(town.streets.size()));
  for (const StreetRow& street : town.streets) {
    if (!CheckText(street.name, "street name", street.where, error)) return false;
    PutText(out, street.name);
  }
  // Ids are checked only in the second pass, so a bad name is reported before a bad id.
  for (const StreetRow& street : town.streets) {
    if (!CheckId(street.id, kStreetCapacity, "street id", street.where, error) ||
        !CheckId(street.typeId, kStreetTypeCapacity, "street type id", street.where, error)) {
      return false;
    }
    PutU16(out, street.id);
    PutU16(out, street.typeId);
  }
  if (town.streetTypes.size() > kStreetTypeCapacity) return Refuse(kStreetTypesFile, "more than 1024 street types", error);
  PutU16(out, static_cast<uint32_t>(town.streetTypes.size()));
  for (const StreetTypeRow& type : town.streetTypes) {
    if (!CheckId(type.id, kStreetTypeCapacity, "street type id", type.where, error)) return false;
    PutU16(out, type.id);
  }
  for (const StreetTypeRow& type : town.streetTypes) {
    if (!CheckText(type.text, "street type", type.where, error)) return false;
    PutText(out, type.text);
  }
  return true;
}

// Layout: line count, phone count list, an organisation and department pair per line in phone
// order, department count, ids and names, then organisation count, names, ids and addresses.
bool WriteOrganisations(const TownData& town, MemberBytes& out, std::string& error) {
  out.clear();
  if (town.lines.size() > kEntryCapacity) return Refuse(kLinesFile, "more than 8192 lines", error);
  if (town.organisations.size() > kOrganisationCapacity) return Refuse(kOrganisationsFile, "more than 2048 organisations", error);
  if (town.departments.size() > kDepartmentCapacity) return Refuse(kDepartmentsFile, "more than 8192 departments", error);

  // A presence table indexed by id is built before the lines are written, so a line naming an
  // absent organisation is refused.
  std::vector<bool> organisationPresent(kOrganisationCapacity, false);
  for (const OrganisationRow& organisation : town.organisations) {
    if (!CheckId(organisation.id, kOrganisationCapacity, "organisation id", organisation.where, error)) return false;
    organisationPresent[organisation.id] = true;
  }

  std::vector<size_t> order = PhoneOrder(town.lines);
  PutU16(out, static_cast<uint32_t>(town.lines.size()));
  if (!PutPhoneCountList(out, town.lines, order, error)) return false;
  for (size_t index : order) {
    const LineRow& line = town.lines[index];
    if (!CheckId(line.organisationId, kOrganisationCapacity, "organisation id", line.where, error) ||
        !CheckId(line.departmentId, kDepartmentCapacity, "department id", line.where, error)) {
      return false;
    }
    if (!organisationPresent[line.organisationId]) {
      return Refuse(line.where, "organisation " + std::to_string(line.organisationId) + " does not exist", error);
    }
    PutU16(out, line.organisationId);
    PutU16(out, line.departmentId);
  }

  PutU16(out, static_cast<uint32_t>(town.departments.size()));
  for (const DepartmentRow& department : town.departments) {
    if (!CheckId(department.id, kDepartmentCapacity, "department id", department.where, error)) return false;
    PutU16(out, department.id);
  }
  for (const DepartmentRow& department : town.departments) {
    if (!CheckText(department.name, "department name", department.where, error)) return false;
    PutText(out, department.name);
  }

  PutU16(out, static_cast<uint32_t>(town.organisations.size()));
  for (const OrganisationRow& organisation : town.organisations) {
    if (!CheckText(organisation.name, "organisation name", organisation.where, error)) return false;
    PutText(out, organisation.name);
  }
  // These ids were already range-checked while building the presence table.
  for (const OrganisationRow& organisation : town.organisations) PutU16(out, organisation.id);
  for (const OrganisationRow& organisation : town.organisations) {
    if (!CheckAddress(organisation.address, organisation.where, error)) return false;
    PutAddress(out, organisation.address);
  }
  return true;
}

// Layout: resident count, phone count list, names, then addresses; both sections follow the phone
// order.
bool WriteResidential(const TownData& town, MemberBytes& out, std::string& error) {
  out.clear();
  if (town.residents.size() > kResidentialCapacity) return Refuse(kResidentsFile, "more than 32768 residents", error);
  std::vector<size_t> order = PhoneOrder(town.residents);
  PutU16(out, static_cast<uint32_t>(town.residents.size()));
  if (!PutPhoneCountList(out, town.residents, order, error)) return false;
  for (size_t index : order) {
    const ResidentRow& resident = town.residents[index];
    if (resident.surname.empty()) return Refuse(resident.where, "resident without a surname", error);
    if (resident.initials.empty()) return Refuse(resident.where, "resident without initials", error);
    // Surname and initials are stored as one text joined by the separator. Exactly one separator
    // lets a reader split them; a separator inside either part would make two.
    std::string name = resident.surname + kNameSeparator + resident.initials;
    if (std::count(name.begin(), name.end(), kNameSeparator) != 1) {
      return Refuse(resident.where, "name holds the separator byte 0x01", error);
    }
    // The length limit applies to the joined text, so surname plus initials plus the separator
    // must stay within 255 bytes.
    if (!CheckText(name, "name", resident.where, error)) return false;
    PutText(out, name);
  }
  for (size_t index : order) {
    const ResidentRow& resident = town.residents[index];
    if (!CheckAddress(resident.address, resident.where, error)) return false;
    PutAddress(out, resident.address);
  }
  return true;
}
