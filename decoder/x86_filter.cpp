/*
 * Reverses the x86 operand filter of a block. ReadX86Instruction works out each instruction's end
 * and its changed fields from the opcode tables plus the ModRM and SIB bytes. UndoX86Filter walks
 * the block from position 0 and hands each field to RestoreField. RestoreField either reverses the
 * field's bytes or turns a big-endian absolute CALL or JMP target back into a little-endian
 * relative offset. Reads past the block read as 0 and writes there are skipped, so the walk never
 * touches bytes outside the block.
 */
#include "decoder/x86_filter.h"

namespace {

constexpr uint8_t kOperandSizePrefix = 0x66;
constexpr uint8_t kAddressSizePrefix = 0x67;
constexpr uint8_t kTwoByteEscape = 0x0F;
constexpr uint32_t kCallRel32 = 0xE8;
constexpr uint32_t kJmpRel32 = 0xE9;
constexpr uint32_t kGroup3Byte = 0xF6;  // TEST r/m8, imm8 when ModRM.reg is 0
constexpr uint32_t kGroup3 = 0xF7;      // TEST r/m, imm when ModRM.reg is 0
constexpr uint8_t kModRmRegisterDirect = 3;
constexpr uint8_t kRmSib = 4;
constexpr uint8_t kRmDisp32 = 5;
constexpr uint8_t kSibNoBase = 5;
constexpr uint32_t kFixedFieldSize = 2;

// The byte at `at`, or 0 past the block's end.
inline uint8_t ByteAt(const uint8_t* data, uint32_t length, uint32_t at) {
  return at < length ? data[at] : 0;
}

}  // namespace

X86Instruction ReadX86Instruction(const uint8_t* data, uint32_t length, uint32_t position) {
  // Both fields start with kind None, so an instruction without changed operands restores nothing.
  X86Instruction insn{};
  uint32_t p = position;
  // Each 0x66 or 0x67 prefix toggles its size between 4 and 2 through 6 - size: one prefix gives
  // 2, two give 4 again.
  uint32_t operandSize = 4;
  uint32_t addressSize = 4;

  // Prefixes: every byte whose entry is 0. Past the end the bytes read as
  // 0x00, an opcode, so the run stops there.
  uint32_t opcode = ByteAt(data, length, p++);
  uint32_t flags = OneByteOpcodeFlags[opcode];
  while (flags == 0) {
    if (opcode == kOperandSizePrefix) operandSize = 6 - operandSize;
    if (opcode == kAddressSizePrefix) addressSize = 6 - addressSize;
    opcode = ByteAt(data, length, p++);
    flags = OneByteOpcodeFlags[opcode];
  }
  // Adding 0x0F00 keeps two-byte opcodes from matching the E8, E9, F6 and F7 checks below.
  if (opcode == kTwoByteEscape) {
    uint8_t second = ByteAt(data, length, p++);
    opcode = 0x0F00u + second;
    flags = TwoByteOpcodeFlags[second];
  }

  if (flags & kX86ModRm) {
    uint8_t modRm = ByteAt(data, length, p++);
    uint8_t mod = modRm >> 6;
    uint8_t rm = modRm & 7;
    // Mod 3 names a register and carries no displacement. Mod 0 with rm 5 adds disp32, mod 1 adds
    // disp8 and mod 2 adds disp32; a SIB byte with base 5 under mod 0 also adds disp32.
    if (mod < kModRmRegisterDirect) {
      if (mod == 0 && rm == kRmDisp32) flags |= kX86Displacement;
      if (mod == 1) flags |= kX86Displacement | kX86ByteDisplacement;
      if (mod == 2) flags |= kX86Displacement;
      if (rm == kRmSib) {
        uint8_t sib = ByteAt(data, length, p++);
        if (mod == 0 && (sib & 7) == kSibNoBase) flags |= kX86Displacement;
      }
    }
    // Only the TEST form (reg field 0) of F6 and F7 takes an immediate, and F6's is one byte.
    if ((opcode == kGroup3Byte || opcode == kGroup3) && ((modRm >> 3) & 7) == 0) {
      flags |= kX86Immediate;
      if (opcode == kGroup3Byte) flags |= kX86ByteImmediate;
    }
  }

  // This field is skipped and left as stored, so no X86Field is recorded for it.
  if (flags & kX86FixedField) {
    p += kFixedFieldSize;
    if (flags & kX86Displacement) p += addressSize;
  } else if (flags & kX86Displacement) {
    if (flags & kX86ByteDisplacement) {
      p += 1;
    } else {
      // E8 and E9 become absolute targets only with a 32-bit address size; after a 0x67 prefix
      // their 2-byte operand is merely reversed.
      bool target = addressSize == 4 && (opcode == kCallRel32 || opcode == kJmpRel32);
      insn.displacement = {p, uint8_t(addressSize),
                           target ? kX86FieldAbsoluteTarget : kX86FieldReversed};
      p += addressSize;
    }
  }

  if (flags & kX86Immediate) {
    if (flags & kX86ByteImmediate) {
      p += 1;
    } else {
      // Only 2- or 4-byte immediates are recorded, since a byte immediate has nothing to reverse.
      insn.immediate = {p, uint8_t(operandSize), kX86FieldReversed};
      p += operandSize;
    }
  }
  // May pass the block's end when the last instruction is cut off.
  insn.end = p;
  return insn;
}

namespace {

// Restores one field in place; bytes past the block's end read as 0 and
// are not written.
void RestoreField(uint8_t* data, uint32_t length, const X86Field& field, uint32_t memberOffset) {
  if (field.kind == kX86FieldNone) return;
  uint8_t stored[4];
  // Bytes past the end read as 0, so a cut-off field still yields a full value.
  for (uint32_t k = 0; k < field.size; ++k) stored[k] = ByteAt(data, length, field.position + k);
  uint8_t restored[4];
  if (field.kind == kX86FieldAbsoluteTarget) {
    uint32_t target = uint32_t(stored[0]) << 24 | uint32_t(stored[1]) << 16 |
                      uint32_t(stored[2]) << 8 | stored[3];
    // The stored target is turned back into an offset from the end of the 4-byte field, in member
    // positions. For target 0x1000, memberOffset 0 and a field at 1, the result is 0x1000 - 5 =
    // 0xFFB, written as FB 0F 00 00.
    uint32_t relative = target - (memberOffset + field.position + 4);
    for (uint32_t k = 0; k < 4; ++k) restored[k] = uint8_t(relative >> (8 * k));
  } else {
    // For example, stored 12 34 is restored as 34 12.
    for (uint32_t k = 0; k < field.size; ++k) restored[k] = stored[field.size - 1 - k];
  }
  // Only the bytes of the field that lie inside the block are written back.
  for (uint32_t k = 0; k < field.size && field.position + k < length; ++k) {
    data[field.position + k] = restored[k];
  }
}

}  // namespace

uint32_t UndoX86Filter(uint8_t* data, uint32_t length, uint32_t memberOffset) {
  // Such a block returns before any walk or write.
  if (length < kX86TrailingBytes) return 0;
  uint32_t p = 0;
  // The walk also crosses the 6 trailing bytes. It always ends, because every instruction's end
  // lies past its start.
  while (p < length) {
    X86Instruction insn = ReadX86Instruction(data, length, p);
    RestoreField(data, length, insn.displacement, memberOffset);
    RestoreField(data, length, insn.immediate, memberOffset);
    p = insn.end;
  }
  return length - kX86TrailingBytes;
}
