#include "startup/load_database.h"

#include <cstdio>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/selection.h"
#include "directory/build_tables.h"
#include "directory/member_image.h"
#include "directory/member_loading.h"
#include "platform/platform.h"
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

void LoadDatabase(const char* databaseFile) {
  ReadPayload(databaseFile);
  UnscramblePayload();

  char extractionDirectory[platform::kMaxPath];
  if (!platform::GetTempDirectory(extractionDirectory, sizeof extractionDirectory)) MemberLoadFailed();
  char temporaryArchive[platform::kMaxPath];
  WriteTemporaryArchive(extractionDirectory, temporaryArchive);

  OpenArchive(temporaryArchive);
  AddSelectionPattern(kSelectEverything);
  ReadFileTable();
  ExtractMembers(extractionDirectory, true, true);
  CloseArchive();
  platform::RemoveFile(temporaryArchive);  // the result is not examined

  LoadMember(extractionDirectory, kOrganisationsMember, organisationsImage);
  LoadMember(extractionDirectory, kResidentialMember, residentialImage);
  LoadMember(extractionDirectory, kStreetDictionaryMember, streetDictionaryImage);
  LoadMember(extractionDirectory, kHelpMember, helpImage);
  ReleasePayload();

  BuildStreetTables(streetDictionaryImage);
  BuildOrganisationTables(organisationsImage);
  BuildResidentialTables(residentialImage);
}
