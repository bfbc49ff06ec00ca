/*
 * Cuts a member into chunks of at most options.maxChunkLength and codes each through EncodeChunk.
 * One MemberModels set, opened by BeginMemberModels and closed by EndMemberModels, carries model
 * state from chunk to chunk. EncodeGroup codes a single chunk the same way. Each chunk may go
 * through the LZP stage, then gets a range-coded header, then the planner's blocks, and its own
 * Start and Flush of the range encoder.
 */
#include "tools/encoder/member_encoder.h"

#include <algorithm>

#include "decoder/lzp_expand.h"
#include "tools/encoder/block_encoder.h"
#include "tools/encoder/encoder_check.h"
#include "tools/encoder/lzp_encoder.h"
#include "tools/encoder/range_encoder.h"
#include "tools/encoder/stream_writer.h"

namespace {

// The LZP-coded form of a chunk when the options ask for it and it serves,
// else nothing.
bool CodeWithLzp(const uint8_t* bytes, uint32_t size, const StreamOptions& options, std::vector<uint8_t>* coded) {
  // The expansion copies its first 8 bytes as they are; a chunk that short
  // has nothing to gain.
  if (options.lzp == LzpUse::kNever || size <= kLzpPrefixLength) return false;
  *coded = EncodeLzp(bytes, size);
  // The header cannot carry a longer coded length, so the chunk stays without LZP even under
  // kAlways.
  if (coded->size() > kMaxChunkLength) return false;
  // Under kWhenShorter only a strictly shorter result is used.
  return options.lzp == LzpUse::kAlways || coded->size() < size;
}

// One chunk: header, then the planned blocks over the whole block phase.
void EncodeChunk(std::vector<uint8_t>& out, MemberModels& models, const uint8_t* source, uint32_t sourceSize,
                 const StreamOptions& options) {
  std::vector<uint8_t> lzpCoded;
  bool lzp = CodeWithLzp(source, sourceSize, options, &lzpCoded);
  const uint8_t* bytes = lzp ? lzpCoded.data() : source;
  // With LZP the blocks cover the coded bytes, not the source.
  uint32_t size = lzp ? static_cast<uint32_t>(lzpCoded.size()) : sourceSize;

  RangeEncoder encoder(out);
  encoder.Start();
  // The header records the source size, and also the coded size when LZP is used.
  WriteChunkHeader(encoder, sourceSize, lzp, size);
  std::vector<BlockPlan> plan = options.planner ? options.planner(bytes, size, models.memberOffset)
                                                : PlanPlainBlocks(bytes, size, models.memberOffset);
  uint32_t position = 0;
  for (const BlockPlan& block : plan) {
    // Written as `size - position` so the test cannot overflow. Every step below keeps `position
    // <= size`.
    EncoderCheck(block.length <= size - position, "blocks run past their chunk");
    EncodeBlock(encoder, models, block.mode, bytes + position, block.length);
    position += block.length;
  }
  EncoderCheck(position == size, "blocks do not cover their chunk");
  // Every chunk ends its own range coding, and the next chunk calls Start again.
  encoder.Flush();
}

}  // namespace

std::vector<BlockPlan> PlanPlainBlocks(const uint8_t*, uint32_t size, uint32_t) {
  std::vector<BlockPlan> plan;
  for (uint32_t position = 0; position < size;) {
    // Every block has the maximum length except the last. For example, 2 * kMaxBlockLength + 1
    // bytes give three blocks, the last of 1 byte. A size of 0 gives no blocks.
    uint32_t length = std::min(size - position, kMaxBlockLength);
    plan.push_back(BlockPlan{length, MakeBlockMode(kBlockPlain, 0)});
    position += length;
  }
  return plan;
}

std::vector<uint8_t> EncodeMember(const uint8_t* bytes, size_t size, const StreamOptions& options) {
  EncoderCheck(options.maxChunkLength >= 1 && options.maxChunkLength <= kMaxChunkLength,
               "chunk length limit outside the format");
  std::vector<uint8_t> out;
  // An empty member writes no chunk at all, and its models are never started.
  if (size == 0) return out;
  MemberModels models;
  BeginMemberModels(models, options.method);
  for (size_t position = 0; position < size;) {
    uint32_t length = static_cast<uint32_t>(std::min<size_t>(size - position, options.maxChunkLength));
    EncodeChunk(out, models, bytes + position, length, options);
    position += length;
  }
  EndMemberModels(models);
  return out;
}

std::vector<uint8_t> EncodeGroup(const uint8_t* bytes, size_t size, const StreamOptions& options) {
  // Unlike EncodeMember, a group of 0 bytes still writes one chunk, with length 0.
  EncoderCheck(size <= kMaxChunkLength, "solid group longer than one chunk");
  std::vector<uint8_t> out;
  MemberModels models;
  BeginMemberModels(models, options.method);
  EncodeChunk(out, models, bytes, static_cast<uint32_t>(size), options);
  EndMemberModels(models);
  return out;
}
