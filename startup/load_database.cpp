#include "startup/load_database.h"

#include <cstdio>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/selection.h"
#include "directory/build_tables.h"
#include "directory/member_image.h"
#include "directory/member_loading.h"
#include "platform/platform.h"
#include "startup/extraction_folder.h"
#include "startup/payload.h"

namespace {

// Every member is taken.
constexpr char kSelectEverything[] = "*";

// Writes the checked archive to a new temporary file and returns its name
// in `name`; a failure here is a failure to unpack the database.
void WriteTemporaryArchive(const char* directory, char (&name)[platform::kMaxPath]) {
  if (!platform::MakeTempFileName(directory, kTemporaryArchivePrefix, name)) MemberLoadFailed();
  FILE* file = platform::OpenFile(name, "wb");
  if (file == nullptr) MemberLoadFailed();
  const bool written = std::fwrite(PayloadArchive(), PayloadArchiveSize(), 1, file) == 1;
  // Closed before the check, so that a failure leaves the partly written
  // file flushed and free.
  if (std::fclose(file) != 0 || !written) MemberLoadFailed();
}

}  // namespace

void LoadDirectoryMembers(const char* folder, MemberStep step) {
  const struct {
    const char* name;
    MemberImage& image;
  } members[] = {
      {kOrganisationsMember, organisationsImage},
      {kResidentialMember, residentialImage},
      {kStreetDictionaryMember, streetDictionaryImage},
  };
  for (const auto& member : members) {
    if (step != nullptr) step(member.name);
    LoadMember(folder, member.name, member.image);
  }
}

void BuildDirectoryTables(MemberStep step) {
  if (step != nullptr) step(kStreetDictionaryMember);
  BuildStreetTables(streetDictionaryImage);
  if (step != nullptr) step(kOrganisationsMember);
  BuildOrganisationTables(organisationsImage);
  if (step != nullptr) step(kResidentialMember);
  BuildResidentialTables(residentialImage);
}

void LoadDatabase(const char* databaseFile) {
  ReadPayload(databaseFile);
  UnscramblePayload();

  const char* folder = MakeExtractionFolder();
  char temporaryArchive[platform::kMaxPath];
  WriteTemporaryArchive(folder, temporaryArchive);

  OpenArchive(temporaryArchive);
  AddSelectionPattern(kSelectEverything);
  ReadFileTable();
  ExtractMembers(folder, true, true);
  CloseArchive();
  platform::RemoveFile(temporaryArchive);  // the result is not examined

  LoadDirectoryMembers(folder);
  LoadMember(folder, kHelpMember, helpImage);
  RemoveExtractionFolder();
  ReleasePayload();

  BuildDirectoryTables();
}
