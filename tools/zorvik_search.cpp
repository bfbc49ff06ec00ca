// zorvik-search: the program's search from a terminal. Loads the directory
// members, prepares the fields as the search dialog does, runs the same
// match and default order, optionally orders by a column as a header click
// would, and prints every row's cell texts, tab-separated, in UTF-8.
//
//   zorvik-search (--members DIR | --database FILE) --residential|--organisations
//                 [--phone P] [--name N] [--detail D] [--address A] [--order COLUMN]
//
// Exit codes: 0 (rows printed, or none found), 1 (members missing or
// damaged), 2 (bad options). The fields are UTF-8; the Windows build also
// takes them in code page 1251 (the ANSI code page of a Russian system).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "directory/build_tables.h"
#include "directory/member_image.h"
#include "directory/member_loading.h"
#include "directory/text_builder.h"
#include "platform/platform.h"
#include "search/cell_text.h"
#include "search/column_click.h"
#include "search/columns.h"
#include "search/result_rows.h"
#include "search/run_search.h"
#include "search/search_query.h"
#include "archive/extraction.h"
#include "startup/extraction_folder.h"
#include "startup/load_database.h"
#include "tools/common/command_line.h"
#include "tools/common/cp1251.h"

namespace fs = std::filesystem;

namespace {

// The search dialog's edits keep at most this many characters per field.
constexpr size_t kDialogFieldLimit = 253;
constexpr int kExitBadMembers = 1;
constexpr int kNoOrder = -1;

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

struct Options {
  std::string membersFolder;
  std::string databaseFile;  // an executable (or any file) with a payload
  bool kindGiven = false;
  DirectoryKind kind = DirectoryKind::Residential;
  std::string phone, name, detail, address;  // UTF-8, as typed
  int orderColumn = kNoOrder;
};

// One command-line option: its name, whether a value follows, and what it
// does with the value (false: the value is bad).
struct OptionRule {
  const char* name;
  bool takesValue;
  bool (*apply)(Options& options, const char* value);
};

bool ParseColumn(const char* value, int& column) {
  if (value[0] < '0' || value[0] > '9' || value[1] != '\0') return false;
  column = value[0] - '0';
  return true;
}

const OptionRule kOptionRules[] = {
    {"--members", true, [](Options& o, const char* v) { o.membersFolder = v; return !o.membersFolder.empty(); }},
    {"--database", true, [](Options& o, const char* v) { o.databaseFile = v; return !o.databaseFile.empty(); }},
    {"--residential", false, [](Options& o, const char*) { o.kind = DirectoryKind::Residential; return !std::exchange(o.kindGiven, true); }},
    {"--organisations", false, [](Options& o, const char*) { o.kind = DirectoryKind::Organisations; return !std::exchange(o.kindGiven, true); }},
    {"--phone", true, [](Options& o, const char* v) { o.phone = v; return true; }},
    {"--name", true, [](Options& o, const char* v) { o.name = v; return true; }},
    {"--detail", true, [](Options& o, const char* v) { o.detail = v; return true; }},
    {"--address", true, [](Options& o, const char* v) { o.address = v; return true; }},
    {"--order", true, [](Options& o, const char* v) { return ParseColumn(v, o.orderColumn); }},
};

const char kUsage[] =
    "usage: zorvik-search (--members DIR | --database FILE) --residential|--organisations\n"
    "                     [--phone P] [--name N] [--detail D] [--address A] [--order COLUMN]\n"
    "  --members DIR   folder holding indices.sdb, org.sdb and flat.sdb (left untouched)\n"
    "  --database FILE the program (or any file) carrying the database as its payload;\n"
    "                  loaded by the program's own start-up, in a folder of its own\n"
    "                  inside the temporary folder, removed afterwards\n"
    "  --name          surname, or organisation; --detail: initials, or department\n"
    "  --order COLUMN  afterwards order by that column, as a click on its header\n";

using command_line::UsageError;

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<command_line::Option> table;
  for (const OptionRule& rule : kOptionRules) {
    table.push_back({rule.name, rule.takesValue, [&options, &rule](const char* value) { return rule.apply(options, value); }});
  }
  const std::vector<std::string> rest = command_line::Parse(argc, argv, table);
  if (!rest.empty()) UsageError("unexpected argument " + rest[0]);
  if (options.membersFolder.empty() == options.databaseFile.empty()) {
    UsageError("give one of --members DIR and --database FILE");
  }
  if (!options.kindGiven) UsageError("give one of --residential and --organisations");
  int columns = options.kind == DirectoryKind::Residential ? kResidentialColumnCount : kOrganisationColumnCount;
  if (options.orderColumn != kNoOrder && options.orderColumn >= columns) UsageError("no such column for --order");
  return options;
}

// ---------------------------------------------------------------------------
// Loading the members
// ---------------------------------------------------------------------------

// The members folder given with --members; its members are named with it.
std::string membersFolder;

void NameMember(const char* member) { command_line::SetMessageContext((fs::path(membersFolder) / member).string()); }

[[noreturn]] void MembersError(const std::string& message) {
  std::fprintf(stderr, "zorvik-search: %s\n", message.c_str());
  RemoveExtractionFolder();
  std::exit(kExitBadMembers);
}

// Loads the three directory members of `folder` as the program does, from
// a copy in the start-up's own temporary folder, because loading deletes
// each member file; the folder is removed on every way out.
void LoadTablesFromFolder(const std::string& folder) {
  membersFolder = folder;
  const char* members[] = {kOrganisationsMember, kResidentialMember, kStreetDictionaryMember};
  const char* copyFolder = MakeExtractionFolder();
#ifdef _WIN32
  const fs::path copyPath = copyFolder;
#else
  const fs::path copyPath = cp1251::ToUtf8(copyFolder);  // the program's path as the file system names it
#endif
  for (const char* member : members) {
    std::error_code error;
    fs::path source = fs::path(folder) / member;
    if (!fs::is_regular_file(source, error)) MembersError(source.string() + ": no such member file");
    fs::copy_file(source, copyPath / member, error);
    if (error) MembersError(source.string() + ": cannot be copied: " + error.message());
  }
  LoadDirectoryMembers(copyFolder, NameMember);
  RemoveExtractionFolder();
  BuildDirectoryTables(NameMember);
}

// ---------------------------------------------------------------------------
// The search
// ---------------------------------------------------------------------------

// The field as the dialog's edit would hold it: code page 1251, upper case,
// at most 253 characters.
void SetField(char* field, const std::string& utf8, const char* option) {
  std::string bytes = cp1251::ToUpper(command_line::TypedText(utf8.c_str(), option));
  if (bytes.size() > kDialogFieldLimit) bytes.resize(kDialogFieldLimit);
  std::memcpy(field, bytes.c_str(), bytes.size() + 1);
}

void PrintRows(DirectoryKind kind) {
  int columns = kind == DirectoryKind::Residential ? kResidentialColumnCount : kOrganisationColumnCount;
  std::string line;
  for (int row = 0; row < resultRows.count; ++row) {
    line.clear();
    for (int column = 0; column < columns; ++column) {
      char text[kTextBufferSize];
      if (column > 0) line += '\t';
      line += CellText(row, column, text, sizeof(text));
    }
    line += '\n';
    std::fputs(cp1251::ToUtf8(line).c_str(), stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  command_line::Start("zorvik-search", kUsage);
  Options options = ParseOptions(argc, argv);
  SetField(searchQuery.phoneMask, options.phone, "--phone");
  SetField(searchQuery.nameMask, options.name, "--name");
  SetField(searchQuery.detailMask, options.detail, "--detail");
  SetField(searchQuery.addressMask, options.address, "--address");

  // Failure messages of the program's loading path name the member.
  command_line::PrintProgramMessages({true, false});
  if (options.databaseFile.empty()) {
    LoadTablesFromFolder(options.membersFolder);
  } else {
    // The program's start-up; its progress text would mix with the rows.
    command_line::SetMessageContext(options.databaseFile);
    SetExtractionConsole(nullptr);
    LoadDatabase(options.databaseFile.c_str());
  }

  directoryKind = options.kind;
  PrepareQuery(options.kind);
  // No result view is set: the console has no list to fill, the rows are
  // printed once the search has finished. The search runs on its own
  // thread, as in the program: the default order starts from a fresh
  // generator state.
  std::thread(RunSearch).join();
  if (options.orderColumn != kNoOrder) {
    // As the first header click of a run: the main thread's fresh state.
    platform::SeedRandom(1);
    HandleColumnClick(kHeaderClickItem, options.orderColumn);
  }
  PrintRows(options.kind);
  ReleaseMemberImages();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
