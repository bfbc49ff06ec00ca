// Natural block boundaries of a member: the sections of the directory
// member formats (docs/directory-format.md), so that texts and the arrays of
// 16-bit numbers are coded apart, the numbers' fields as channels. Other
// members are one section of plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class SectionKind : uint8_t {
  kBytes,    // anything: the context model, maybe the x86 filter
  kText,     // zero-terminated texts
  kNumbers,  // records of 16-bit little-endian fields
  kCounts,   // a phone count list: small byte counts
};

struct Section {
  uint32_t offset;
  uint32_t length;
  SectionKind kind;
  uint8_t recordBytes;  // kNumbers: bytes per record (2, 4 or 6), the channels
};

// The sections of member `name` (its stored name), covering data[0 ..
// size) in order. A directory member that does not parse as its format is
// one section of plain bytes, like any other member. Sections shorter than
// kMinSectionLength join the section after them (or before, at the end).
std::vector<Section> SplitMember(const std::string& name, const uint8_t* data, size_t size);

// The stored name of the directory member whose format `data` follows
// exactly (every section in place, nothing left over), or "" when it
// follows none: a coder that is given bytes without their name finds the
// sections all the same.
std::string DetectMemberFormat(const uint8_t* data, size_t size);

// Below this a section costs more in its block header than its own coding
// can gain.
constexpr uint32_t kMinSectionLength = 64;
