// One chunk of a compressed member: its header, its blocks gathered in a
// chunk buffer, and the LZP expansion when the header asks for it.
#pragma once

#include <cstdint>

struct DecodedChunk {
  uint8_t* bytes;   // platform::Allocate'd; the chunk's bytes at the start
  uint32_t length;  // A, the chunk's final length
};

// Restarts the range decoder on the current byte source and decodes one
// chunk. The buffer stays the decoder's (see HandOverChunk) so that a fatal
// error in between leaves no unreachable memory behind. Header values that
// no correct stream carries end the process (kErrorDamagedStream): a field
// at or above its total, blocks that would overrun the chunk buffer.
DecodedChunk DecodeChunk();

// Frees the chunk buffer the decoder still holds, if any (after a member's
// chunk was written, or after a test left a fatal path by its exit hook).
void FreeUnfinishedChunk();

// Gives the last decoded chunk's buffer to the caller, who frees it.
uint8_t* HandOverChunk();
