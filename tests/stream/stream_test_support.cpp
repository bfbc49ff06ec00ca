/*
 * Supplies inputs and drivers for the stream-decoder tests: seeded byte generators, a planner that
 * cuts input into equal blocks, and wrappers that point the decoder at an in-memory byte source,
 * set the method and decode one member or one group. The member path keeps only a CRC of what it
 * decodes, while the group path copies the decoded bytes out. ArchiveCrc is shared state that both
 * DecodeMemberCrc and Crc32 reset, so each value has to be read before the other runs.
 */
#include "stream_test_support.h"

#include <cstdlib>
#include <random>

#include "base/archive_crc.h"
#include "base/byte_source.h"
#include "decoder/stream_decoder.h"

namespace testing_support {

std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  // Each 32-bit draw of mt19937 is cut to its low 8 bits, so one seed always gives the same bytes.
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

std::vector<uint8_t> RepetitiveText(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"the ",    "directory ", "of ",    "town ",  "\xC7\xEE\xF0\xE2\xE8\xEA ",
                                       "street ", "phone ",     "12-34 ", "\r\n",   "\xF3\xEB. ",
                                       "house ",  "flat ",      "and ",   "number "};
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes;
  while (bytes.size() < size) {
    const char* word = kWords[random() % (sizeof kWords / sizeof kWords[0])];
    // The last word is cut where it would pass size, so the result is exactly size bytes.
    for (const char* p = word; *p != '\0' && bytes.size() < size; ++p) bytes.push_back(static_cast<uint8_t>(*p));
  }
  return bytes;
}

BlockPlanner FixedBlocks(uint8_t mode, uint32_t blockLength) {
  return [mode, blockLength](const uint8_t*, uint32_t size, uint32_t) {
    std::vector<BlockPlan> plan;
    for (uint32_t position = 0; position < size;) {
      // Blocks take blockLength bytes and the last block takes the rest: size 10 with length 4
      // gives 4, 4, 2, and size 0 gives an empty plan.
      uint32_t length = size - position < blockLength ? size - position : blockLength;
      plan.push_back(BlockPlan{length, mode});
      position += length;
    }
    return plan;
  };
}

namespace {
void AddToCrc(void*, const uint8_t* bytes, uint32_t length) { ArchiveCrc::Update(bytes, length); }
}  // namespace

uint32_t DecodeMemberCrc(const std::vector<uint8_t>& coded, uint8_t method, uint32_t size, size_t* consumed) {
  UseMemoryByteSource(coded.data(), coded.size());
  SetStreamMethod(method);
  ArchiveCrc::Reset();
  // The sink only feeds the running CRC, so the size decoded bytes are checked but never kept.
  DecodeMember(size, MemberSink{AddToCrc, nullptr});
  if (consumed != nullptr) *consumed = MemoryBytesConsumed();
  return ArchiveCrc::Value();
}

std::vector<uint8_t> DecodeGroupBytes(const std::vector<uint8_t>& coded, uint8_t method, uint32_t size,
                                      size_t* consumed) {
  UseMemoryByteSource(coded.data(), coded.size());
  SetStreamMethod(method);
  // DecodeGroup hands back a buffer that is freed here once the first size bytes are copied, so
  // size must not exceed the group's decoded length.
  uint8_t* group = DecodeGroup();
  if (consumed != nullptr) *consumed = MemoryBytesConsumed();
  std::vector<uint8_t> bytes(group, group + size);
  std::free(group);
  return bytes;
}

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  ArchiveCrc::Reset();
  ArchiveCrc::Update(bytes.data(), bytes.size());
  return ArchiveCrc::Value();
}

}  // namespace testing_support
