/*
 * Lays out a whole archive in memory. It writes an optional prefix, a zeroed header filled last,
 * and each group's data back to back, then the table's CRC and the table of entry records.
 * NormaliseGroups first splits directory entries and empty members into single groups.
 * BuildArchive joins each group's member bytes, codes them through the options' coder unless
 * stored, and appends one record per member. Every size and offset is checked against the 32-bit
 * limit before it is appended.
 */
#include "tools/writer/archive_writer.h"

#include <cstdio>

#include "archive/archive_format.h"
#include "base/archive_crc.h"
#include "platform/platform.h"

namespace {

// Positions, sizes and the table offset are 32-bit fields; name lengths are 16-bit.
constexpr uint64_t kLargestOffset = 0xFFFFFFFFull;
constexpr size_t kLargestNameLength = 0xFFFF;

bool IsDirectoryEntry(const WriterMember& member) { return (member.attributes & kDirectoryAttribute) != 0; }

// Groups as they will be written: directory entries and empty members split
// off into stored groups of their own.
std::vector<WriterGroup> NormaliseGroups(const std::vector<WriterGroup>& groups) {
  // Example: a group {a.txt, folder, b.txt} becomes {folder}, then {a.txt, b.txt}; split-off
  // groups keep WriterGroup's default stored = true.
  std::vector<WriterGroup> result;
  for (const WriterGroup& group : groups) {
    WriterGroup rest;
    rest.stored = group.stored;
    for (const WriterMember& member : group.members) {
      if (IsDirectoryEntry(member) || member.data.empty()) {
        WriterGroup alone;
        alone.members.push_back(member);
        // A directory's bytes are dropped so its record shows size 0 and the CRC of no bytes.
        if (IsDirectoryEntry(member)) alone.members.back().data.clear();
        result.push_back(alone);
      } else {
        rest.members.push_back(member);
      }
    }
    if (!rest.members.empty()) result.push_back(rest);
  }
  return result;
}

// A fixed-size record with big-endian fields, followed by the name's bytes without a terminator.
void AppendRecord(std::vector<uint8_t>& table, const WriterMember& member, uint32_t packedSize, uint32_t position,
                  uint8_t flags) {
  uint8_t record[kEntryRecordSize] = {};
  record[0] = kEntryMarker;
  WriteBigEndian32(record + kEntrySizeOffset, static_cast<uint32_t>(member.data.size()));
  WriteBigEndian16(record + kEntryDosDateOffset, member.dosDate);
  WriteBigEndian16(record + kEntryDosTimeOffset, member.dosTime);
  WriteBigEndian32(record + kEntryCrcOffset, Crc32(member.data.data(), member.data.size()));
  WriteBigEndian32(record + kEntryAttributesOffset, member.attributes);
  WriteBigEndian32(record + kEntryPackedSizeOffset, packedSize);
  WriteBigEndian32(record + kEntryPositionOffset, position);
  record[kEntryFlagsOffset] = flags;
  WriteBigEndian16(record + kEntryNameLengthOffset, static_cast<uint16_t>(member.name.size()));
  table.insert(table.end(), record, record + kEntryRecordSize);
  table.insert(table.end(), member.name.begin(), member.name.end());
}

}  // namespace

// Resets the shared ArchiveCrc state before feeding it, so the value covers only these bytes.
uint32_t Crc32(const uint8_t* bytes, size_t length) {
  ArchiveCrc::Reset();
  ArchiveCrc::Update(bytes, length);
  return ArchiveCrc::Value();
}

bool BuildArchive(const std::vector<WriterGroup>& groups, const ArchiveOptions& options,
                  std::vector<uint8_t>& archive, std::string& error) {
  archive = options.prefix;
  const size_t headerStart = archive.size();
  archive.resize(headerStart + kHeaderSize, 0);

  std::vector<uint8_t> table;
  uint32_t entryCount = 0;
  for (const WriterGroup& group : NormaliseGroups(groups)) {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> offsets;
    for (const WriterMember& member : group.members) {
      if (member.name.empty() || member.name.size() > kLargestNameLength) {
        error = "a stored name must have 1 to 65535 bytes: \"" + member.name + "\"";
        return false;
      }
      // Each member's offset inside its group's joined bytes is a 32-bit record field.
      if (bytes.size() + member.data.size() > kLargestOffset) {
        error = "a group beyond 4 GiB";
        return false;
      }
      offsets.push_back(static_cast<uint32_t>(bytes.size()));
      bytes.insert(bytes.end(), member.data.begin(), member.data.end());
    }
    // After normalising, an empty group can only be one empty or directory member, so the coder
    // never gets empty input.
    const bool stored = group.stored || bytes.empty();
    std::vector<uint8_t> coded;
    if (!stored) {
      if (!options.coder) {
        error = "a compressed group needs a coder";
        return false;
      }
      if (!options.coder(bytes, group.members.size() > 1, coded, error)) return false;
    }
    const std::vector<uint8_t>& data = stored ? bytes : coded;
    const uint64_t position = archive.size();
    if (position + data.size() > kLargestOffset) {
      error = "an archive beyond 4 GiB";
      return false;
    }
    archive.insert(archive.end(), data.begin(), data.end());
    // Example: members of 100 and 50 bytes coded to 60 bytes at archive position 40 give records
    // (packed 60, position 40) and (packed 0, position 100, kEntryContinuesGroup).
    for (size_t i = 0; i < group.members.size(); ++i) {
      uint8_t flags = stored ? kEntryStored : 0;
      if (i > 0) flags |= kEntryContinuesGroup;
      const uint32_t packedSize = i == 0 ? static_cast<uint32_t>(data.size()) : 0;
      const uint32_t entryPosition = i == 0 ? static_cast<uint32_t>(position) : offsets[i];
      AppendRecord(table, group.members[i], packedSize, entryPosition, flags);
      ++entryCount;
    }
  }

  // Counted from the header's end, so a prefix does not shift it; it points at the 4-byte table
  // CRC, which the table follows.
  const uint64_t tableOffset = archive.size() - (headerStart + kHeaderSize);
  if (archive.size() + 4 + table.size() > kLargestOffset) {
    error = "an archive beyond 4 GiB";
    return false;
  }
  uint8_t tableCrc[4];
  // The table CRC is little-endian, unlike the big-endian record fields.
  WriteLittleEndian32(tableCrc, Crc32(table.data(), table.size()));
  archive.insert(archive.end(), tableCrc, tableCrc + 4);
  archive.insert(archive.end(), table.begin(), table.end());

  // The header pointer is taken only after the last insert, since each insert may move the buffer.
  uint8_t* header = archive.data() + headerStart;
  for (size_t i = 0; i < sizeof kArchiveSignature; ++i) header[i] = kArchiveSignature[i];
  header[kHeaderVersionOffset] = options.version;
  WriteLittleEndian32(header + kHeaderReservedOffset, 0);  // not read; kept zero
  WriteLittleEndian32(header + kHeaderEntryCountOffset, entryCount);
  WriteLittleEndian32(header + kHeaderTableOffsetOffset, static_cast<uint32_t>(tableOffset));
  header[kHeaderMethodOffset] = options.method;
  return true;
}

bool WriteArchiveFile(const std::string& path, const std::vector<WriterGroup>& groups,
                      const ArchiveOptions& options, std::string& error) {
  std::vector<uint8_t> archive;
  if (!BuildArchive(groups, options, archive, error)) return false;
  FILE* file = platform::OpenFile(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  const bool written = std::fwrite(archive.data(), archive.size(), 1, file) == 1;
  // fclose is checked too, since a buffered write can fail only when the file is closed.
  if (std::fclose(file) != 0 || !written) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
