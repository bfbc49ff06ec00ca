// LZP coding of a chunk, the exact inverse of ExpandLzp
// (decoder/lzp_expand.h): the same prefix, hash, table and length codes.
#pragma once

#include <cstdint>
#include <vector>

// Codes `length` bytes. The result expands back to exactly those bytes; it
// may be longer than the input (a verified match that cannot be extended
// still costs its length byte), in which case the caller stores the chunk
// without LZP. The caller also keeps the result below 2^24 bytes.
std::vector<uint8_t> EncodeLzp(const uint8_t* data, uint32_t length);
