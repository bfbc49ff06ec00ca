// The four member images: each member file of the database held whole in
// memory, as read, for the whole run. The directory tables point into the
// first three; the help command writes the fourth back to disk.
#pragma once

#include <cstdint>

// One member file's bytes and their count; not terminated or converted.
struct MemberImage {
  uint8_t* bytes = nullptr;
  int32_t length = 0;
};

extern MemberImage organisationsImage;    // org.sdb
extern MemberImage residentialImage;      // flat.sdb
extern MemberImage streetDictionaryImage; // indices.sdb
extern MemberImage helpImage;             // help.chm

// Member names as stored in the archive and loaded from the extraction
// directory.
constexpr const char kOrganisationsMember[] = "org.sdb";
constexpr const char kResidentialMember[] = "flat.sdb";
constexpr const char kStreetDictionaryMember[] = "indices.sdb";
constexpr const char kHelpMember[] = "help.chm";

// Gives back the four images, in the order org.sdb, flat.sdb, help.chm,
// indices.sdb. Nothing may read the directory tables afterwards.
void ReleaseMemberImages();
