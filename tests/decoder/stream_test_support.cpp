/*
 * Runs the decoder's entry points on bytes held in memory and reduces their output to a CRC or a
 * copied vector. The helpers share global state: the memory byte source, the stream method and the
 * single ArchiveCrc accumulator. Each decode helper first points the source at `coded` and sets
 * the method, then decodes, and only then reads how many bytes were consumed. Crc32 resets the
 * same accumulator, so it must not run between the reset and the read of a decode in progress.
 */
#include "stream_test_support.h"

#include <cstdlib>

#include "base/archive_crc.h"
#include "base/byte_source.h"
#include "decoder/chunk_decoder.h"
#include "decoder/stream_decoder.h"
#include "models/context_model.h"
#include "tests/support/fatal_catcher.h"

namespace testing_support {

// The message is taken first. Freeing the unfinished chunk and releasing the context model
// afterwards means the next test does not start on what a fatal end left behind.
std::string FatalMessageOf(const std::function<void()>& action) {
  std::string message = fatal::MessageOf(action);
  FreeUnfinishedChunk();
  ContextModel::Release();
  return message;
}

// The lambda captures both values by copy and ignores the data and the third argument. For
// example, size 10 with blockLength 4 plans blocks of 4, 4 and 2, and size 0 plans none.
BlockPlanner FixedBlocks(uint8_t mode, uint32_t blockLength) {
  return [mode, blockLength](const uint8_t*, uint32_t size, uint32_t) {
    std::vector<BlockPlan> plan;
    for (uint32_t position = 0; position < size;) {
      uint32_t length = size - position < blockLength ? size - position : blockLength;
      plan.push_back(BlockPlan{length, mode});
      position += length;
    }
    return plan;
  };
}

namespace {
// The sink ignores its context pointer and folds each span it is handed into the shared archive
// CRC.
void AddToCrc(void*, const uint8_t* bytes, uint32_t length) { ArchiveCrc::Update(bytes, length); }
}  // namespace

// The CRC is reset before decoding so that it covers only this member, and the consumed count is
// read after DecodeMember has finished.
uint32_t DecodeMemberCrc(const std::vector<uint8_t>& coded, uint8_t method, uint32_t size, size_t* consumed) {
  UseMemoryByteSource(coded.data(), coded.size());
  SetStreamMethod(method);
  ArchiveCrc::Reset();
  DecodeMember(size, MemberSink{AddToCrc, nullptr});
  if (consumed != nullptr) *consumed = MemoryBytesConsumed();
  return ArchiveCrc::Value();
}

// DecodeGroup hands back a heap buffer; only its first `size` bytes are copied out before
// std::free releases it.
std::vector<uint8_t> DecodeGroupBytes(const std::vector<uint8_t>& coded, uint8_t method, uint32_t size,
                                      size_t* consumed) {
  UseMemoryByteSource(coded.data(), coded.size());
  SetStreamMethod(method);
  uint8_t* group = DecodeGroup();
  if (consumed != nullptr) *consumed = MemoryBytesConsumed();
  std::vector<uint8_t> bytes(group, group + size);
  std::free(group);
  return bytes;
}

// Resetting here clears whatever CRC a decode had built, so the result covers only `bytes`.
uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  ArchiveCrc::Reset();
  ArchiveCrc::Update(bytes.data(), bytes.size());
  return ArchiveCrc::Value();
}

}  // namespace testing_support
