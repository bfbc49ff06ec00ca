// Appending a payload to an executable that already carries one replaces
// it: the result never holds an older payload.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "startup/payload.h"
#include "tools/writer/payload_builder.h"

namespace {

// A stand-in program: some code, the payload size record, more code.
std::vector<uint8_t> Program() {
  // The carrier's record goes in at offset 100 of 300 bytes of 0xCC, so it sits inside the program
  // rather than at its end.
  std::vector<uint8_t> program(300, 0xCC);
  const std::vector<uint8_t> record = PayloadCarrier();
  program.insert(program.begin() + 100, record.begin(), record.end());
  return program;
}

std::vector<uint8_t> Archive(size_t size, uint8_t seed) {
  std::vector<uint8_t> archive(size);
  // Byte i is seed plus 7i, wrapped to 8 bits, so different seeds give different archives of the
  // same size.
  for (size_t i = 0; i < size; ++i) archive[i] = static_cast<uint8_t>(seed + i * 7);
  return archive;
}

std::vector<uint8_t> Attached(const std::vector<uint8_t>& executable, const std::vector<uint8_t>& archive) {
  std::vector<uint8_t> result;
  std::string error;
  EXPECT_TRUE(AttachPayload(executable, archive, result, error)) << error;
  return result;
}

TEST(PayloadReplacing, AProgramWithoutPayloadKeepsEveryByte) {
  const std::vector<uint8_t> program = Program();
  EXPECT_EQ(LengthWithoutPayload(program), program.size());
  const std::vector<uint8_t> carrier = PayloadCarrier();
  // The bare carrier, with no program around it, is taken whole as well.
  EXPECT_EQ(LengthWithoutPayload(carrier), carrier.size());
}

TEST(PayloadReplacing, ThreeRunsGiveTheBytesOfOne) {
  const std::vector<uint8_t> program = Program();
  const std::vector<uint8_t> archive = Archive(1000, 1);
  const std::vector<uint8_t> once = Attached(program, archive);
  // Attaching adds bytes only after the program, so taking the payload away gives back the
  // program's length.
  EXPECT_EQ(LengthWithoutPayload(once), program.size());
  // Each further attach first drops the payload already there, so two more runs give the
  // single-run file byte for byte.
  EXPECT_EQ(Attached(Attached(once, archive), archive), once);
}

TEST(PayloadReplacing, ANewArchiveOfAnotherSizeReplacesTheOld) {
  const std::vector<uint8_t> program = Program();
  const std::vector<uint8_t> older = Attached(program, Archive(5000, 2));
  // The 5000-byte payload is cut away rather than overwritten, so the shorter 700-byte archive
  // leaves nothing of it behind.
  EXPECT_EQ(Attached(older, Archive(700, 3)), Attached(program, Archive(700, 3)));
}

TEST(PayloadReplacing, PayloadsAppendedOneAfterAnotherAllGo) {
  // What a builder that appended without replacing left: the same archive
  // twice after the program.
  const std::vector<uint8_t> program = Program();
  const std::vector<uint8_t> archive = Archive(900, 4);
  std::vector<uint8_t> stacked = Attached(program, archive);
  const std::vector<uint8_t> payload = ScramblePayload(archive);
  stacked.insert(stacked.end(), payload.begin(), payload.end());
  // Both appended copies are removed, leaving only the program.
  EXPECT_EQ(LengthWithoutPayload(stacked), program.size());
}

TEST(PayloadReplacing, ATailWhoseCheckFailsIsNoPayload) {
  std::vector<uint8_t> damaged = Attached(Program(), Archive(600, 5));
  // One bit flipped ten bytes from the end breaks the payload's check, so the whole file counts as
  // program.
  damaged[damaged.size() - 10] ^= 1;
  EXPECT_EQ(LengthWithoutPayload(damaged), damaged.size());
}

}  // namespace
