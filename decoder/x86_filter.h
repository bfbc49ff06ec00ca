// The x86 code filter (mode high nibble 2): stored blocks carry 32-bit code
// with multi-byte displacements and immediates byte-reversed and the
// operands of CALL (E8) and JMP (E9) rel32 as absolute targets, most
// significant byte first, plus 6 trailing bytes. A length decoder driven by
// two opcode tables walks the block instruction by instruction. The encoder
// (tools/encoder/x86_encoder.h) walks with the same decoder. See
// docs/filters.md.
#pragma once

#include <cstdint>

// Bytes the encoder appends to a block and the filter drops.
constexpr uint32_t kX86TrailingBytes = 6;

// Bits of an opcode table entry, extended by the ModRM step. An entry of 0
// marks a prefix.
enum X86Flag : uint8_t {
  kX86Plain = 0x01,          // an opcode without further bytes
  kX86ModRm = 0x02,          // a ModRM byte follows
  kX86Displacement = 0x04,   // a displacement of the address size follows
  kX86ByteDisplacement = 0x08,  // with 0x04: the displacement is one byte
  kX86FixedField = 0x10,     // 2 bytes (+ address size with 0x04) copied unchanged
  kX86Immediate = 0x20,      // an immediate of the operand size follows
  kX86ByteImmediate = 0x40,  // with 0x20: the immediate is one byte
};

// Indexed by the first opcode byte, and by the byte after 0x0F. These are
// part of the stored format, not a description of the processor.
extern const uint8_t OneByteOpcodeFlags[256];
extern const uint8_t TwoByteOpcodeFlags[256];

// How an operand field is stored.
enum X86FieldKind : uint8_t {
  kX86FieldNone = 0,      // no field, or one stored unchanged
  kX86FieldReversed,      // bytes in reverse order (size 2 or 4)
  kX86FieldAbsoluteTarget,  // E8/E9 rel32: absolute target, big-endian (size 4)
};

struct X86Field {
  uint32_t position;  // block position of the field's first byte
  uint8_t size;
  X86FieldKind kind;
};

// The layout of one instruction: where it ends and which of its fields the
// stored form changes. Only prefixes, opcodes, ModRM and SIB bytes decide
// the layout, and those are stored unchanged, so the layout is the same
// whether it is read from stored or from original bytes.
struct X86Instruction {
  uint32_t end;  // position after the instruction (may pass the block's end)
  X86Field displacement;
  X86Field immediate;
};

// Reads the layout of the instruction at `position` from `data` of `length`
// bytes; positions at or past `length` read as 0 (so a run of prefixes at
// the end stops there). The result always ends past `position`.
X86Instruction ReadX86Instruction(const uint8_t* data, uint32_t length, uint32_t position);

// The filter of a mode 2 block, in place: restores the operands of the
// `length` stored bytes, with `memberOffset` the bytes produced by the
// member's earlier blocks, and returns the new length, length - 6. Writes
// only data[0 .. length); a block shorter than 6 bytes becomes empty.
uint32_t UndoX86Filter(uint8_t* data, uint32_t length, uint32_t memberOffset);
