// Writing archives of the program's format (docs/archive-format.md): stored
// members, solid groups of several members, directory entries, attributes,
// DOS times and the table CRC. Compressed groups come from a GroupCoder, so
// the encoders plug in without the writer knowing them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One entry of the table.
struct WriterMember {
  std::string name;             // stored path, backslashes, code page 1251
  std::vector<uint8_t> data;    // empty for directory entries
  uint16_t dosDate = 0x0021;    // 1980-01-01
  uint16_t dosTime = 0;
  uint32_t attributes = 0x20;   // 0x10 makes a directory entry
};

// Members written as one piece: their bytes back to back, stored or coded
// as one stream. A group of one member is a single member stream.
// Directory entries and members of 0 bytes always stand alone, stored.
struct WriterGroup {
  std::vector<WriterMember> members;
  bool stored = true;
};

// Codes a group's bytes: `solid` is false for a group of one member (a
// member stream of any length), true for several (one chunk holding them
// all). Returns false with `error` set when the bytes cannot be coded.
using GroupCoder = std::function<bool(const std::vector<uint8_t>& bytes, bool solid, std::vector<uint8_t>& coded,
                                      std::string& error)>;

struct ArchiveOptions {
  uint8_t method = 0;                 // the header's method byte (given to every stream)
  std::vector<uint8_t> prefix;        // bytes before the signature (self-extracting layouts, tests)
  uint8_t version = 0x75;             // other values only to test readers
  GroupCoder coder;                   // needed when a group is not stored
};

// The whole archive in memory. False with `error` set for a name that is
// empty or longer than 65535 bytes, a coder failure, a missing coder, or an
// archive beyond the 32-bit offsets of the format.
bool BuildArchive(const std::vector<WriterGroup>& groups, const ArchiveOptions& options,
                  std::vector<uint8_t>& archive, std::string& error);

// BuildArchive, then written to `path`.
bool WriteArchiveFile(const std::string& path, const std::vector<WriterGroup>& groups,
                      const ArchiveOptions& options, std::string& error);

// The CRC-32 of the format over a block of bytes.
uint32_t Crc32(const uint8_t* bytes, size_t length);
