// Decoding of one compressed member or solid group: chunks, blocks, models
// and filters. See docs/stream-format.md.
#pragma once

#include <cstdint>

// Sets the method (the archive header's method byte) of the next stream.
void SetStreamMethod(uint8_t method);

// Where DecodeMember hands a member's bytes: every chunk once, in order, as
// soon as it is decoded. The bytes are the decoder's and valid only during
// the call.
struct MemberSink {
  void (*take)(void* context, const uint8_t* bytes, uint32_t length);
  void* context;
};

// Decodes a member of `size` bytes from the current byte source
// (base/byte_source.h), which the caller has positioned at the member's
// data, and hands its chunks to the sink. The decoder opens, writes and
// checks nothing itself. Failures are fatal; a stream that no correct
// archive holds (a method other than 1 to 6, a chunk longer than the rest of
// its member, blocks overrunning their chunk, an x86 block shorter than 6
// bytes, a header field beyond its width) ends in a fatal error before any
// of its bytes are handed on (decoder/stream_format.h).
void DecodeMember(uint32_t size, const MemberSink& sink);

// Decodes the one chunk that holds a whole solid group and returns it; the
// caller cuts the members out and frees the buffer with std::free.
uint8_t* DecodeGroup();

// The length of the group that the last DecodeGroup returned, so that the
// caller never cuts a member out beyond it.
uint32_t DecodedGroupLength();
