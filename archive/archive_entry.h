// An entry of the archive's file table (docs/archive-format.md).
#pragma once

#include <cstdint>

// One entry of the file table, in table order in a singly linked list that
// owns the entries; each entry owns its name.
struct ArchiveEntry {
  ArchiveEntry* next;
  char* name;  // stored path with backslashes, zero-terminated, code page 1251
  uint32_t size;
  uint16_t dosDate;
  uint16_t dosTime;
  uint32_t attributes;
  uint32_t crc;
  uint32_t packedSize;
  uint32_t position;
  uint8_t flags;
};
