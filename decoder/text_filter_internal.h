// The three steps of UndoTextFilter (decoder/text_filter.h), each on its
// own, for the filter's tests; everything else calls UndoTextFilter.
#pragma once

#include <cstdint>

// Expands `length` bytes at `in` into `out` (which must not overlap it),
// writing at most `room` bytes, and returns the bytes written. A trailing
// escape is dropped; an expansion longer than `room` is cut there.
uint32_t ExpandFragments(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t room);

// Undoes the capital markers in place and returns the new length (never
// longer). A trailing escape is dropped.
uint32_t RestoreCapitals(uint8_t* data, uint32_t length, unsigned kind);

// Drops the space after every CR or LF, in place; returns the new length.
uint32_t RestoreLineStarts(uint8_t* data, uint32_t length);
