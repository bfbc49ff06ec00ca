// Arbitrary bytes through our encoder and back through the decoder: every
// method, block mode, block length, chunk length and LZP choice must give
// back exactly the bytes it was given, reading exactly the bytes written.
// Input: a six-byte header, then the bytes to code.
//   [0]     method: 1 + byte % 6
//   [1]     bits 0-1: LZP never, when shorter, always (2 and 3);
//           bit 2: a solid group instead of a member;
//           bits 3-7: chunk length limit in units of 64 bytes (0: the
//           format's largest), so that small inputs span several chunks
//   [2..3]  block length - 1, little-endian
//   [4..5]  two block modes, used by turns; a block that does not fit its
//           mode falls back to the context model alone
// A fatal error of the decoder is a finding: our encoder wrote a stream that
// the program could not read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/byte_source.h"
#include "decoder/stream_decoder.h"
#include "decoder/stream_format.h"
#include "platform/platform.h"
#include "tools/encoder/block_encoder.h"
#include "tools/encoder/member_encoder.h"

namespace {

constexpr size_t kHeaderLength = 6;
constexpr uint32_t kChunkLimitUnit = 64;

// The blocks of `length` bytes (the last one shorter), taking the modes by
// turns.
BlockPlanner AlternatingBlocks(uint32_t length, uint8_t firstMode, uint8_t secondMode) {
  return [=](const uint8_t* data, uint32_t size, uint32_t) {
    std::vector<BlockPlan> plan;
    for (uint32_t position = 0; position < size;) {
      uint32_t blockLength = size - position < length ? size - position : length;
      uint8_t mode = plan.size() % 2 == 0 ? firstMode : secondMode;
      if (!BlockFits(mode, data + position, blockLength)) mode = MakeBlockMode(kBlockPlain, 0);
      plan.push_back(BlockPlan{blockLength, mode});
      position += blockLength;
    }
    return plan;
  };
}

// Keeps the chunks the decoder hands over.
void KeepBytes(void* context, const uint8_t* bytes, uint32_t length) {
  auto* kept = static_cast<std::vector<uint8_t>*>(context);
  kept->insert(kept->end(), bytes, bytes + length);
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "round trip: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderLength) return 0;
  platform::SetMessageHook([](const char* text, const char*, unsigned) {
    std::fprintf(stderr, "decoder: %s\n", text);
  });
  platform::SetExitHook([](int) { Check(false, "the decoder rejected our stream"); });

  StreamOptions options;
  options.method = static_cast<uint8_t>(1 + data[0] % 6);
  static const LzpUse kLzpUses[] = {LzpUse::kNever, LzpUse::kWhenShorter, LzpUse::kAlways, LzpUse::kAlways};
  options.lzp = kLzpUses[data[1] & 3];
  const bool group = (data[1] & 4) != 0;
  const uint32_t chunkUnits = data[1] >> 3;
  if (chunkUnits != 0) options.maxChunkLength = chunkUnits * kChunkLimitUnit;
  const uint32_t blockLength = (data[2] | data[3] << 8) + 1u;
  options.planner = AlternatingBlocks(blockLength, data[4], data[5]);

  const uint8_t* bytes = data + kHeaderLength;
  const size_t length = size - kHeaderLength;

  if (group) {
    std::vector<uint8_t> coded = EncodeGroup(bytes, length, options);
    UseMemoryByteSource(coded.data(), coded.size());
    SetStreamMethod(options.method);
    uint8_t* decoded = DecodeGroup();
    Check(MemoryBytesConsumed() == coded.size(), "the group read a different length");
    Check(DecodedGroupLength() == length, "the group has a different length");
    Check(length == 0 || std::memcmp(decoded, bytes, length) == 0, "the group's bytes differ");
    std::free(decoded);
  } else {
    std::vector<uint8_t> coded = EncodeMember(bytes, length, options);
    UseMemoryByteSource(coded.data(), coded.size());
    SetStreamMethod(options.method);
    std::vector<uint8_t> decoded;
    DecodeMember(static_cast<uint32_t>(length), MemberSink{KeepBytes, &decoded});
    Check(MemoryBytesConsumed() == coded.size(), "the member read a different length");
    Check(decoded.size() == length, "the member has a different length");
    Check(length == 0 || std::memcmp(decoded.data(), bytes, length) == 0, "the member's bytes differ");
  }
  return 0;
}
