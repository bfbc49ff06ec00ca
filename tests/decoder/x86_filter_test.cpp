/*
 * Checks the x86 operand filter both ways: PrepareX86Block turns a block of code into its stored
 * form followed by kX86TrailingBytes of tail, and UndoX86Filter turns that form back in place,
 * given the same member offset. The vectors show the stored form. Four-byte call and jmp
 * displacements become absolute big-endian targets. Other multi-byte operands are byte-reversed.
 * One-byte operands and copied fields are left as they are. After the vectors come boundary tests
 * on short and cut blocks, then round trips over noise, varied samples and a real i686 executable
 * split into blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "decoder/x86_filter.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/x86_encoder.h"

namespace {

// Restores stored bytes in a buffer of exactly their size.
std::vector<uint8_t> Undo(std::vector<uint8_t> stored, uint32_t memberOffset) {
  // UndoX86Filter rewrites the buffer in place and returns how many restored bytes it holds. The
  // tests expect the stored size minus kX86TrailingBytes, or zero for shorter buffers, and the
  // resize drops the tail.
  uint32_t length = UndoX86Filter(stored.data(), uint32_t(stored.size()), memberOffset);
  stored.resize(length);
  return stored;
}

std::vector<uint8_t> WithTail(std::vector<uint8_t> bytes) {
  // The vectors leave the tail out, so zero bytes are added before undoing. Their values never
  // reach the comparison.
  bytes.resize(bytes.size() + kX86TrailingBytes, 0);
  return bytes;
}

struct X86Case {
  const char* what;
  std::vector<uint8_t> stored;  // without the 6 trailing bytes
  uint32_t memberOffset;
  std::vector<uint8_t> restored;
};

class X86Vector : public ::testing::TestWithParam<X86Case> {};

TEST_P(X86Vector, Restores) {
  const X86Case& c = GetParam();
  EXPECT_EQ(Undo(WithTail(c.stored), c.memberOffset), c.restored) << c.what;
}

TEST_P(X86Vector, PreparesTheStoredForm) {
  const X86Case& c = GetParam();
  std::vector<uint8_t> stored = PrepareX86Block(c.restored.data(), uint32_t(c.restored.size()),
                                                c.memberOffset);
  // PrepareX86Block returns the block followed by its tail; cutting it to the vector's length
  // compares only the block bytes, which are all the vectors fix.
  stored.resize(c.stored.size());
  EXPECT_EQ(stored, c.stored) << c.what;
}

// A worked number beyond the descriptions: the jmp sits at position 2 with stored target
// 0xFFFFFFFF, and 0xFFFFFFFF - (2 + 1 + 4) = 0xFFFFFFF8, written little-endian as F8 FF FF FF.
INSTANTIATE_TEST_SUITE_P(
    Worked, X86Vector,
    ::testing::Values(
        X86Case{"call: target 0x1005 - (0 + 1 + 4)", {0xE8, 0x00, 0x00, 0x10, 0x05}, 0,
                {0xE8, 0x00, 0x10, 0x00, 0x00}},
        X86Case{"call in a later block counts the member offset", {0xE8, 0x00, 0x00, 0x10, 0x05},
                0x1000, {0xE8, 0x00, 0x00, 0x00, 0x00}},
        X86Case{"jmp behind two nops", {0x90, 0x90, 0xE9, 0xFF, 0xFF, 0xFF, 0xFF}, 0,
                {0x90, 0x90, 0xE9, 0xF8, 0xFF, 0xFF, 0xFF}},
        X86Case{"call behind a 0x66 prefix: still an absolute target, from q = 2",
                {0x66, 0xE8, 0x00, 0x00, 0x10, 0x05}, 0, {0x66, 0xE8, 0xFF, 0x0F, 0x00, 0x00}},
        X86Case{"jcc near: reversed, no target", {0x0F, 0x85, 0x11, 0x22, 0x33, 0x44}, 0,
                {0x0F, 0x85, 0x44, 0x33, 0x22, 0x11}},
        X86Case{"0x66 makes the immediate two bytes", {0x66, 0xB8, 0x12, 0x34}, 0,
                {0x66, 0xB8, 0x34, 0x12}},
        X86Case{"two 0x66 prefixes cancel", {0x66, 0x66, 0xB8, 0x01, 0x02, 0x03, 0x04}, 0,
                {0x66, 0x66, 0xB8, 0x04, 0x03, 0x02, 0x01}},
        X86Case{"0x67 before a call: a two-byte displacement, reversed", {0x67, 0xE8, 0x11, 0x22},
                0, {0x67, 0xE8, 0x22, 0x11}},
        X86Case{"test r/m32, imm32", {0xF7, 0xC0, 0x11, 0x22, 0x33, 0x44}, 0,
                {0xF7, 0xC0, 0x44, 0x33, 0x22, 0x11}},
        X86Case{"test r/m8, imm8", {0xF6, 0xC0, 0x11, 0x90}, 0, {0xF6, 0xC0, 0x11, 0x90}},
        X86Case{"not r/m32 has no immediate", {0xF7, 0xD0, 0x11, 0x22, 0x33, 0x44}, 0,
                {0xF7, 0xD0, 0x11, 0x22, 0x33, 0x44}},
        X86Case{"SIB and a one-byte displacement", {0x8B, 0x44, 0x24, 0x08}, 0,
                {0x8B, 0x44, 0x24, 0x08}},
        X86Case{"far call: 2 + 4 bytes copied", {0x9A, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, 0,
                {0x9A, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
        X86Case{"mod 0 rm 5: disp32", {0x8B, 0x05, 0x11, 0x22, 0x33, 0x44}, 0,
                {0x8B, 0x05, 0x44, 0x33, 0x22, 0x11}},
        X86Case{"mod 2 with SIB: disp32", {0x8B, 0x84, 0x24, 0x11, 0x22, 0x33, 0x44}, 0,
                {0x8B, 0x84, 0x24, 0x44, 0x33, 0x22, 0x11}},
        X86Case{"SIB with no base: disp32", {0x8B, 0x04, 0x25, 0x11, 0x22, 0x33, 0x44}, 0,
                {0x8B, 0x04, 0x25, 0x44, 0x33, 0x22, 0x11}},
        X86Case{"0x67 shortens a ModRM displacement", {0x67, 0x8B, 0x85, 0x11, 0x22}, 0,
                {0x67, 0x8B, 0x85, 0x22, 0x11}},
        X86Case{"mov r/m32, imm32 with disp8", {0xC7, 0x45, 0xFC, 0x11, 0x22, 0x33, 0x44}, 0,
                {0xC7, 0x45, 0xFC, 0x44, 0x33, 0x22, 0x11}},
        X86Case{"enter: 2 bytes copied and an imm8", {0xC8, 0x10, 0x20, 0x30}, 0,
                {0xC8, 0x10, 0x20, 0x30}},
        X86Case{"ret imm16 is copied", {0xC2, 0x08, 0x00}, 0, {0xC2, 0x08, 0x00}},
        X86Case{"moffs: an address-size displacement", {0xA1, 0x11, 0x22, 0x33, 0x44}, 0,
                {0xA1, 0x44, 0x33, 0x22, 0x11}},
        X86Case{"two-byte opcode with ModRM and imm8 (shld)", {0x0F, 0xA4, 0xC1, 0x05}, 0,
                {0x0F, 0xA4, 0xC1, 0x05}}));

TEST(X86Filter, SixStoredBytesGiveAnEmptyBlock) {
  // All six bytes count as tail, even though the first is a call opcode, so nothing is restored.
  EXPECT_TRUE(Undo({0xE8, 1, 2, 3, 4, 5}, 0).empty());
}

TEST(X86Filter, BlocksShorterThanTheTailBecomeEmpty) {
  for (size_t n = 0; n < kX86TrailingBytes; ++n) {
    // Buffers of 0 to kX86TrailingBytes - 1 bytes give an empty block rather than a length that
    // wraps below zero.
    EXPECT_TRUE(Undo(std::vector<uint8_t>(n, 0xE8), 0).empty()) << n;
  }
}

TEST(X86Filter, RunsOfPrefixesAndCutInstructionsStayInTheBlock) {
  // Each stored block lies in a buffer of exactly its size, so ASan
  // catches a read or write past it.
  for (uint8_t prefix : {0x66, 0x67, 0x26, 0xF0, 0xF2, 0xF3, 0x64}) {
    // Each run is n copies of one prefix, so the decoder must walk a long run of prefixes and
    // still stop within the n - 6 block bytes.
    for (size_t n = 6; n < 40; ++n) {
      std::vector<uint8_t> stored(n, prefix);
      EXPECT_EQ(Undo(stored, 0).size(), n - 6);
      // An instruction that begins just before the end and needs more bytes.
      for (uint8_t opcode : {0xE8, 0x0F, 0x9A, 0xC7, 0x81, 0xF7}) {
        // The last byte becomes an opcode whose operands would lie past the buffer; the restored
        // length must still be n - 6.
        stored.back() = opcode;
        EXPECT_EQ(Undo(stored, 0).size(), n - 6);
      }
    }
  }
}

TEST(X86Filter, NoiseRoundTripsAtEveryOffset) {
  for (uint32_t seed = 1; seed < 64; ++seed) {
    std::vector<uint8_t> code = sample::Noise(seed * 37, seed);
    // Multiplying by 0x01010101 repeats the seed in every byte of the offset, for example
    // 0x05050505 for seed 5. The offsets therefore lie far beyond the block itself.
    uint32_t offset = seed * 0x01010101u;
    std::vector<uint8_t> stored = PrepareX86Block(code.data(), uint32_t(code.size()), offset);
    // ASSERT ends this test before Undo is given a stored form of the wrong length.
    ASSERT_EQ(stored.size(), code.size() + kX86TrailingBytes);
    EXPECT_EQ(Undo(stored, offset), code);
  }
}

TEST(X86Filter, VariedBlocksRoundTrip) {
  for (const auto& data : sample::Varied()) {
    std::vector<uint8_t> stored = PrepareX86Block(data.data(), uint32_t(data.size()), 12345);
    EXPECT_EQ(Undo(stored, 12345), data) << data.size();
  }
}

// Returns an empty vector when the file cannot be opened. The executable test reads that as a
// sample that was not built.
std::vector<uint8_t> ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  std::fclose(file);
  return bytes;
}

TEST(X86Filter, AWholeI686ExecutableRoundTripsInBlocks) {
  std::vector<uint8_t> exe = ReadFile(ZORVIK_X86_SAMPLE);
  if (exe.empty()) GTEST_SKIP() << "no i686 sample built: " << ZORVIK_X86_SAMPLE;
  // The executable whole, then in blocks whose offsets add up as the
  // member offset does.
  for (uint32_t blockSize : {uint32_t(exe.size()), 65536u, 1000u}) {
    std::vector<uint8_t> restored;
    size_t changed = 0;
    for (uint32_t at = 0; at < exe.size(); at += blockSize) {
      uint32_t n = std::min<uint32_t>(blockSize, uint32_t(exe.size()) - at);
      // The encoder is given each block's start in the file as its offset, while the decoder is
      // given how many bytes it has restored so far. The two agree only while every block restores
      // to its full length.
      std::vector<uint8_t> stored = PrepareX86Block(exe.data() + at, n, at);
      // Counts only block bytes that the filter altered; the tail is not compared.
      for (uint32_t k = 0; k < n; ++k) changed += stored[k] != exe[at + k];
      std::vector<uint8_t> back = Undo(stored, uint32_t(restored.size()));
      restored.insert(restored.end(), back.begin(), back.end());
    }
    // With 1000-byte blocks, instructions are cut at block edges, and the joined result must still
    // match. The changed count must then exceed one byte in fifty, for example more than 2000
    // bytes of a 100000-byte file.
    EXPECT_EQ(restored, exe) << blockSize;
    // Real code has many operands to turn.
    EXPECT_GT(changed, exe.size() / 50);
  }
}

}  // namespace
