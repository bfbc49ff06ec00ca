// A uniform field of the chunk and block headers (docs/stream-format.md).
#pragma once

#include <cstdint>

// Decodes a field of `bits` bits with rangeDecoder; a value at or above
// 2^bits (only a damaged stream gives one) ends the process with
// kErrorDamagedStream.
uint32_t DecodeHeaderField(unsigned bits);
