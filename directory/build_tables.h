// Parsing the three directory members into directoryTables. Called once at
// start-up, in the order BuildStreetTables, BuildOrganisationTables,
// BuildResidentialTables, after all members are loaded.
//
// The payload check guards the members, but the parsers still never read
// past the image or write past a table: a member that breaks the format's
// invariants (a count above a table's capacity, an id beyond its map, a
// phone count list that overshoots its count or reaches 100000, a text
// without its terminating 0 byte inside the image, a residential name
// without exactly one name separator, an image ending inside a field) ends
// in MemberLoadFailed. On success the image must outlive the tables.
#pragma once

#include "directory/member_image.h"

void BuildStreetTables(const MemberImage& image);        // indices.sdb
void BuildOrganisationTables(const MemberImage& image);  // org.sdb
void BuildResidentialTables(const MemberImage& image);   // flat.sdb
