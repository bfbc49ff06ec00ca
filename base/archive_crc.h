// The running CRC-32 of the archive reader (reflected, polynomial
// 0xEDB88320): the table check, the member checks and the stream decoder
// share it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ArchiveCrc {

// The running value becomes 0xFFFFFFFF.
void Reset();

// Adds the bytes to the running value; a length of 0 changes nothing.
void Update(const uint8_t* bytes, size_t length);

// The complement of the running value, which is kept.
uint32_t Value();

}  // namespace ArchiveCrc
