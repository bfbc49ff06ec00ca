// The search and the orderings over the full-size town (data/town), beside
// a plain memchr scan of the same member bytes: how far a search is from
// reading its directory's memory once.
//
//   build/bench/bench-search
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "base/wildcard.h"
#include "directory/build_tables.h"
#include "directory/directory_tables.h"
#include "search/orderings.h"
#include "search/result_rows.h"
#include "search/run_search.h"
#include "search/search_query.h"
#include "tools/writer/member_writer.h"
#include "tools/writer/town_data.h"

namespace {

// Owns the written bytes of the three members; the table builders are given pointers into these
// bytes, and LoadedTown never frees the Town.
struct Town {
  MemberBytes streets, organisations, residential;
};

// Builds the tables from the committed town once, for every benchmark.
const Town& LoadedTown() {
  // A function-local static set by a lambda: the town is read, written and built only on the first
  // call, and C++ runs that initialisation once even when several threads call at the same time.
  static Town* town = [] {
    auto* members = new Town;
    TownData data;
    std::string error;
    // Any failure in reading or writing prints the error and stops the whole process, so no
    // benchmark runs without the tables.
    if (!ReadTownData(std::string(ZORVIK_SOURCE_DIR) + "/data/town", data, error) ||
        !WriteStreetDictionary(data, members->streets, error) ||
        !WriteOrganisations(data, members->organisations, error) ||
        !WriteResidential(data, members->residential, error)) {
      std::fprintf(stderr, "bench-search: %s\n", error.c_str());
      std::exit(1);
    }
    // Wraps a member's bytes as a MemberImage; the length is narrowed to int32_t.
    auto image = [](MemberBytes& bytes) {
      MemberImage i;
      i.bytes = bytes.data();
      i.length = static_cast<int32_t>(bytes.size());
      return i;
    };
    // The images point into members, which is never freed, so those bytes stay in place for the
    // rest of the process.
    BuildStreetTables(image(members->streets));
    BuildOrganisationTables(image(members->organisations));
    BuildResidentialTables(image(members->residential));
    return members;
  }();
  return *town;
}

// Sets the four fields as typed and prepares them.
void SetQuery(DirectoryKind kind, const char* phone, const char* name, const char* detail, const char* address) {
  // The query is global state: RunSearch reads directoryKind and searchQuery, so every benchmark
  // sets them before its timed loop.
  directoryKind = kind;
  std::strcpy(searchQuery.phoneMask, phone);
  std::strcpy(searchQuery.nameMask, name);
  std::strcpy(searchQuery.detailMask, detail);
  std::strcpy(searchQuery.addressMask, address);
  // Runs only after all four masks are copied, so that PrepareQuery sees the complete query.
  PrepareQuery(kind);
}

// rows is the match count that the last search left in resultRows, and records is the directory's
// size; together they give the share of records that matched.
void ReportRows(benchmark::State& state, int records) {
  state.counters["rows"] = resultRows.count;
  state.counters["records"] = records;
}

// Strings are code page 1251 (the build's execution character set).
void BM_ResidentialSearchWildcards(benchmark::State& state) {
  // Called only to build the tables before the timed loop; the first benchmark that runs pays for
  // the build.
  LoadedTown();
  SetQuery(DirectoryKind::Residential, "4?*", "*ОВ", "А*", "УЛ*Д.");
  for (auto _ : state) RunSearch();
  ReportRows(state, directoryTables.residentialCount);
}

void BM_ResidentialSearchEveryFieldStar(benchmark::State& state) {
  LoadedTown();
  SetQuery(DirectoryKind::Residential, "*", "*", "*", "*");  // every field tested, every record matches
  for (auto _ : state) RunSearch();
  ReportRows(state, directoryTables.residentialCount);
}

void BM_ResidentialSearchEmptyFields(benchmark::State& state) {
  LoadedTown();
  // Empty masks give the cost of a search with nothing to test; EmptySearchSeconds uses the same
  // query as the baseline for vs_empty.
  SetQuery(DirectoryKind::Residential, "", "", "", "");
  for (auto _ : state) RunSearch();
  ReportRows(state, directoryTables.residentialCount);
}

void BM_OrganisationSearchWildcards(benchmark::State& state) {
  LoadedTown();
  // The name mask *"* matches any name that contains a double quote.
  SetQuery(DirectoryKind::Organisations, "2?*", "*\"*", "*ОТДЕЛ*", "*, Д. *");
  for (auto _ : state) RunSearch();
  ReportRows(state, directoryTables.entryCount);
}

void BM_OrganisationSearchEmptyFields(benchmark::State& state) {
  LoadedTown();
  SetQuery(DirectoryKind::Organisations, "", "", "", "");
  for (auto _ : state) RunSearch();
  ReportRows(state, directoryTables.entryCount);
}

// One ordering of the whole directory, from the file order each time.
template <DirectoryKind kind>
void OrderWhole(benchmark::State& state, void (*ordering)()) {
  LoadedTown();
  directoryKind = kind;
  int count = kind == DirectoryKind::Residential ? directoryTables.residentialCount : directoryTables.entryCount;
  for (auto _ : state) {
    // The rows are refilled with 0 .. count - 1 in every iteration, so each ordering starts from
    // the file order and not from the previous result; the refill is part of the timed loop.
    std::iota(resultRows.rows, resultRows.rows + count, 0);
    resultRows.count = static_cast<uint16_t>(count);
    ordering();
  }
  state.counters["rows"] = count;
}

void BM_OrderResidentialByName(benchmark::State& state) { OrderWhole<DirectoryKind::Residential>(state, OrderByName); }
void BM_OrderResidentialByPhone(benchmark::State& state) { OrderWhole<DirectoryKind::Residential>(state, OrderByPhone); }
void BM_OrderOrganisationsByPhone(benchmark::State& state) { OrderWhole<DirectoryKind::Organisations>(state, OrderByPhone); }
void BM_OrderOrganisationsByOrganisation(benchmark::State& state) {
  OrderWhole<DirectoryKind::Organisations>(state, OrderByOrganisation);
}
void BM_OrderOrganisationsByDepartment(benchmark::State& state) {
  OrderWhole<DirectoryKind::Organisations>(state, OrderByDepartment);
}

// The peer: memchr over the member bytes a search reads, counting the
// rarest byte value of the member from one occurrence to the next (every
// value occurs somewhere in a member), so every byte is read once with few
// calls.
void ScanMember(benchmark::State& state, const MemberBytes& bytes) {
  // Counts every byte value so that the scan can search for the rarest one, which makes memchr
  // stop as seldom as possible.
  size_t frequency[256] = {};
  for (uint8_t b : bytes) ++frequency[b];
  int rarest = 0;
  // On a tie the lowest byte value is kept, because the comparison is strict.
  for (int v = 1; v < 256; ++v) {
    if (frequency[v] < frequency[rarest]) rarest = v;
  }
  const uint8_t* end = bytes.data() + bytes.size();
  for (auto _ : state) {
    size_t found = 0;
    // Each memchr call jumps to the next occurrence, and ++p steps past it; the call after the
    // last occurrence returns null. So a value that occurs 3 times takes 4 calls, which is the
    // calls counter below.
    for (const uint8_t* p = bytes.data(); p < end; ++p) {
      p = static_cast<const uint8_t*>(std::memchr(p, rarest, static_cast<size_t>(end - p)));
      if (p == nullptr) break;
      ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["calls"] = static_cast<double>(frequency[rarest] + 1);
}

void BM_MemchrResidentialMember(benchmark::State& state) { ScanMember(state, LoadedTown().residential); }
void BM_MemchrOrganisationMember(benchmark::State& state) { ScanMember(state, LoadedTown().organisations); }

// Patterns whose literal recursive match takes time exponential in the
// number of "*", typed into one field at a time, for both directories.
// Each reports `vs_empty`: its time per search over the median time of the
// empty-fields search of the same directory, measured in the same process.
std::string Repeat(const char* piece, size_t length) {
  // Appends piece until the text reaches length, then cuts it to length: Repeat("*?", 253) gives
  // 126 pairs and a final "*".
  std::string text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

std::vector<std::pair<std::string, std::string>> AdversarialPatterns() {
  // Each pattern is a string of length characters built by Repeat, not a count of pieces:
  // Repeat("?*", 12) gives six "?*" pairs, so qs6 is six pairs followed by Щ.
  return {
      {"qs1", "?*Щ"},
      {"qs2", "?*?*Щ"},
      {"qs3", "?*?*?*Щ"},
      {"qs4", "?*?*?*?*Щ"},
      {"qs5", "?*?*?*?*?*Щ"},
      {"qs6", Repeat("?*", 12) + "Щ"},
      {"qs8", Repeat("?*", 16) + "Щ"},
      {"sq126", Repeat("*?", 252)},
      {"sq253", Repeat("*?", 253)},
      {"qs253", Repeat("?*", 253)},
      {"sA8B", "*А*А*А*А*А*А*А*А*Б"},
  };
}

double EmptySearchSeconds(DirectoryKind kind) {
  SetQuery(kind, "", "", "", "");
  std::vector<double> times;
  // Runs the empty search 31 times and keeps the median, found with nth_element at index 15, so
  // that a single slow run does not shift the baseline.
  for (int run = 0; run < 31; ++run) {
    auto start = std::chrono::steady_clock::now();
    RunSearch();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

void AdversarialSearch(benchmark::State& state, DirectoryKind kind, int field, std::string pattern) {
  LoadedTown();
  // Measured before SetQuery below, because EmptySearchSeconds replaces the query with empty
  // masks.
  double empty = EmptySearchSeconds(kind);
  // Only the chosen field carries the pattern, and the other three stay empty; the field indices
  // follow SetQuery's order of phone, name, detail and address.
  const char* fields[4] = {"", "", "", ""};
  fields[field] = pattern.c_str();
  SetQuery(kind, fields[0], fields[1], fields[2], fields[3]);
  // Wall-clock time over the whole loop, divided by the iteration count, gives the time of one
  // search for the ratio.
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) RunSearch();
  double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
  ReportRows(state, kind == DirectoryKind::Residential ? directoryTables.residentialCount : directoryTables.entryCount);
  // A value of 1 means the pattern costs no more than an empty search; for example, 0.2 ms per
  // search against a 0.05 ms baseline gives 4.
  state.counters["vs_empty"] = each / empty;
}

// The archive's member selection with the same matcher: four stored names
// of 60,000 bytes full of folder separators, none of them a match.
void BM_SelectLongMemberNames(benchmark::State& state, const char* pattern) {
  std::vector<std::string> names;
  // Names 0 and 2 are "A\" repeated up to 60,000 bytes, and names 1 and 3 are 60,000 backslashes.
  // None of them contains ".txt", so no pattern ending in .txt can match.
  for (int i = 0; i < 4; ++i) names.push_back(Repeat(i % 2 ? "\\" : "A\\", 60000));
  for (auto _ : state) {
    int selected = 0;
    // selected adds up the matcher's results, which stay 0 for these names; DoNotOptimize keeps
    // the calls from being removed.
    for (const std::string& name : names) selected += MatchWildcard(name.c_str(), pattern);
    benchmark::DoNotOptimize(selected);
  }
}
// BENCHMARK_CAPTURE passes the pattern as the extra argument and adds two_folders to the
// benchmark's name.
BENCHMARK_CAPTURE(BM_SelectLongMemberNames, two_folders, "*\\*\\*.txt")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelectLongMemberNames, four_folders, "*\\*\\*\\*\\*.txt")->Unit(benchmark::kMicrosecond);

// Registered at run time because the patterns are strings built by Repeat: 11 patterns times 4
// fields times 2 directories give 88 benchmarks.
void RegisterAdversarialSearches() {
  const char* residentialFields[4] = {"phone", "surname", "initials", "address"};
  const char* organisationFields[4] = {"phone", "organisation", "department", "address"};
  for (const auto& [name, pattern] : AdversarialPatterns()) {
    for (int field = 0; field < 4; ++field) {
      // Names have the form directory/field/pattern, for example
      // BM_AdversarialResidential/surname/qs3.
      benchmark::RegisterBenchmark(("BM_AdversarialResidential/" + std::string(residentialFields[field]) + "/" + name).c_str(),
                                   AdversarialSearch, DirectoryKind::Residential, field, pattern)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("BM_AdversarialOrganisations/" + std::string(organisationFields[field]) + "/" + name).c_str(),
                                   AdversarialSearch, DirectoryKind::Organisations, field, pattern)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

BENCHMARK(BM_ResidentialSearchWildcards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResidentialSearchEveryFieldStar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResidentialSearchEmptyFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrganisationSearchWildcards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrganisationSearchEmptyFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderResidentialByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderResidentialByPhone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderOrganisationsByPhone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderOrganisationsByOrganisation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderOrganisationsByDepartment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrResidentialMember)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrOrganisationMember)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The run-time benchmarks are registered before the library runs, next to the ones that
  // BENCHMARK registers statically.
  RegisterAdversarialSearches();
  benchmark::Initialize(&argc, argv);
  // An unknown command-line flag is reported and ends the program with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
