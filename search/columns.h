// The columns of the result list as the search side knows them: which
// column shows what, in each directory. Titles and widths belong to the
// window side.
#pragma once

// Residential: 0 row number, 1 phone, 2 name, 3 address.
constexpr int kResidentialColumnCount = 4;
// Organisations: 0 row number, 1 phone, 2 organisation, 3 department,
// 4 address.
constexpr int kOrganisationColumnCount = 5;

constexpr int kColumnRowNumber = 0;
constexpr int kColumnPhone = 1;
constexpr int kColumnName = 2;              // surname and initials, or organisation
constexpr int kColumnResidentialAddress = 3;
constexpr int kColumnDepartment = 3;
constexpr int kColumnOrganisationAddress = 4;
