#include "tools/encoder/x86_encoder.h"

#include <cstddef>

#include "decoder/x86_filter.h"

namespace {

// The forward form of one field, in place; bytes past the end read as 0
// and are not written, exactly as the filter reads them.
void StoreField(uint8_t* data, uint32_t length, const X86Field& field, uint32_t memberOffset) {
  if (field.kind == kX86FieldNone) return;
  uint8_t original[4] = {};
  for (uint32_t k = 0; k < field.size && field.position + k < length; ++k) {
    original[k] = data[field.position + k];
  }
  uint8_t stored[4];
  if (field.kind == kX86FieldAbsoluteTarget) {
    uint32_t relative = uint32_t(original[0]) | uint32_t(original[1]) << 8 |
                        uint32_t(original[2]) << 16 | uint32_t(original[3]) << 24;
    uint32_t target = relative + (memberOffset + field.position + 4);
    for (uint32_t k = 0; k < 4; ++k) stored[k] = uint8_t(target >> (24 - 8 * k));
  } else {
    for (uint32_t k = 0; k < field.size; ++k) stored[k] = original[field.size - 1 - k];
  }
  for (uint32_t k = 0; k < field.size && field.position + k < length; ++k) {
    data[field.position + k] = stored[k];
  }
}

}  // namespace

// A field that begins inside the code ends at most 3 bytes later, inside the
// 6 appended bytes, so the filter reads it whole and gives back the code's
// bytes; what the walk does beyond that only touches the appended bytes,
// which the filter drops.
std::vector<uint8_t> PrepareX86Block(const uint8_t* data, uint32_t length, uint32_t memberOffset) {
  std::vector<uint8_t> out(data, data + length);
  out.resize(std::size_t(length) + kX86TrailingBytes, 0);
  uint32_t total = uint32_t(out.size());
  uint32_t p = 0;
  while (p < total) {
    X86Instruction insn = ReadX86Instruction(out.data(), total, p);
    StoreField(out.data(), total, insn.displacement, memberOffset);
    StoreField(out.data(), total, insn.immediate, memberOffset);
    p = insn.end;
  }
  return out;
}
