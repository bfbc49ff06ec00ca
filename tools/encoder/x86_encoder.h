// The x86 preparation of a code block, the exact inverse of UndoX86Filter
// (decoder/x86_filter.h): the same instruction walk and opcode tables; the
// multi-byte displacements and immediates reversed, the rel32 operands of
// E8 and E9 made absolute targets (big-endian), 6 bytes appended.
#pragma once

#include <cstdint>
#include <vector>

// The stored form of `length` bytes of code that start `memberOffset` bytes
// into the member (the bytes produced by its earlier blocks): length + 6
// bytes, which UndoX86Filter with the same offset turns back.
std::vector<uint8_t> PrepareX86Block(const uint8_t* data, uint32_t length, uint32_t memberOffset);
