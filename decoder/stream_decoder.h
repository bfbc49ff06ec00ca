// Decoding of one compressed member or solid group: chunks, blocks, models
// and filters. See docs/stream-format.md.
#pragma once

#include <cstdint>

// Sets the method (the archive header's method byte) of the next stream.
void SetStreamMethod(uint8_t method);

// Decodes a member of `size` bytes from the current byte source. Every chunk
// goes into ArchiveCrc and, when `write` is set, to the member output stream
// (archive/extraction.h). Failures are fatal.
void DecodeMember(uint32_t size, bool write);

// Decodes the one chunk that holds a whole solid group and returns it; the
// caller cuts the members out and frees the buffer with std::free.
uint8_t* DecodeGroup();

// The length of the group that the last DecodeGroup returned, so that the
// caller never cuts a member out beyond it.
uint32_t DecodedGroupLength();
