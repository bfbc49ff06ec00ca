// Building small archives and running the reader on them in-process.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/selection.h"
#include "base/fatal_error.h"
#include "tests/support/fatal_catcher.h"
#include "tests/support/scratch_directory.h"
#include "tools/writer/archive_writer.h"

namespace archive_test {

// Copies every char of `text` as one byte, so embedded zero bytes and bytes above 0x7F reach the
// archive unchanged.
inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The defaults give every member the same attributes and DOS stamp, so only tests that check them
// need to pass their own; ReadsTheEntries shows each value coming back unchanged from the table.
inline WriterMember Member(const std::string& name, const std::string& data, uint32_t attributes = 0x20,
                           uint16_t dosDate = 0x585D, uint16_t dosTime = 0x6DBD) {
  WriterMember member;
  member.name = name;
  member.data = Bytes(data);
  member.attributes = attributes;
  member.dosDate = dosDate;
  member.dosTime = dosTime;
  return member;
}

// A folder entry is an empty member with attributes 0x10; ReadsTheEntries reads exactly that value
// back.
inline WriterMember Folder(const std::string& name) { return Member(name, "", 0x10); }

// A group of one member; its table entry carries the member's own position in the archive.
inline WriterGroup Single(const WriterMember& member) {
  WriterGroup group;
  group.members.push_back(member);
  return group;
}

// All members share one group, so in the table every member after the first gets
// kEntryContinuesGroup and a position counted from the group's start (see ReadsTheEntries).
inline WriterGroup Solid(const std::vector<WriterMember>& members) {
  WriterGroup group;
  group.members = members;
  return group;
}

// EXPECT rather than ASSERT lets the helper return a value: a failed build marks the test failed
// and the test goes on with whatever bytes BuildArchive left in `archive`.
inline std::vector<uint8_t> Build(const std::vector<WriterGroup>& groups, ArchiveOptions options = {}) {
  std::vector<uint8_t> archive;
  std::string error;
  EXPECT_TRUE(BuildArchive(groups, options, archive, error)) << error;
  return archive;
}

inline void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  // ASSERT_TRUE in a void helper returns only from Save, so the calling test keeps running after a
  // failed write; the failure is still recorded.
  ASSERT_TRUE(scratch::WriteFile(path, std::string(bytes.begin(), bytes.end())));
}

// Leaves the reader closed after a fatal path that was caught.
inline void CleanUp() {
  // A fatal end caught by fatal::Run leaves the reader as it was at that moment, so the helpers
  // call this after every run to give the next OpenArchive a closed reader.
  ReleaseGroupBuffer();
  CloseMemberOutput();
  CloseArchive();
}

// Opens, selects, reads the table and extracts (or tests); catches a fatal
// end and returns its outcome; the standard output goes to `console`.
inline fatal::Outcome Extract(const std::string& archive, const std::string& directory,
                              const std::vector<std::string>& patterns, bool extract, bool keepPaths,
                              std::string* console = nullptr) {
  // Capture begins before the run and is collected after it, so standard output is captured and
  // released whether the body finished or ended fatally.
  testing::internal::CaptureStdout();
  fatal::Outcome outcome = fatal::Run([&] {
    OpenArchive(archive.c_str());
    // Patterns are added after the archive is open and before the table is read, in the order
    // given.
    for (const std::string& pattern : patterns) AddSelectionPattern(pattern.c_str());
    ReadFileTable();
    ExtractMembers(directory.c_str(), extract, keepPaths);
    CloseArchive();
  });
  std::string text = testing::internal::GetCapturedStdout();
  if (console != nullptr) *console = text;
  // Runs on both outcomes, also when the body already reached CloseArchive.
  CleanUp();
  return outcome;
}

// Opens and reads the table only.
inline fatal::Outcome ReadTable(const std::string& archive) {
  // No output capture and no selection: only the opening and table checks can fail here.
  fatal::Outcome outcome = fatal::Run([&] {
    OpenArchive(archive.c_str());
    ReadFileTable();
  });
  CleanUp();
  return outcome;
}

inline std::string FileText(const std::string& path) {
  std::string bytes;
  // A missing or unreadable file records a failure naming the path; the returned text is whatever
  // ReadFile left in `bytes`, empty unless it wrote some.
  EXPECT_TRUE(scratch::ReadFile(path, bytes)) << path;
  return bytes;
}

}  // namespace archive_test
