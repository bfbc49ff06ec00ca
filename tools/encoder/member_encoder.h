// Compressed members and solid groups: a member is cut into chunks of at
// most 16,777,215 bytes, each chunk (after the optional LZP stage) into
// blocks, and each block coded in its mode. The mirror of
// decoder/stream_decoder.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "decoder/stream_format.h"

// One block of a chunk's block-phase data: `length` source bytes coded in
// `mode`.
struct BlockPlan {
  uint32_t length;
  uint8_t mode;
};

// Cuts a chunk's block-phase data into blocks whose lengths add up to
// `size`; `memberOffset` is where the data starts in the member's block
// phase (the x86 filter counts from the member's first byte).
using BlockPlanner =
    std::function<std::vector<BlockPlan>(const uint8_t* data, uint32_t size, uint32_t memberOffset)>;

// When a chunk goes through the LZP stage.
enum class LzpUse : uint8_t {
  kNever,
  kWhenShorter,  // when the coded form is shorter than the chunk
  kAlways,       // whenever the chunk is long enough to have one (tests)
};

struct StreamOptions {
  uint8_t method = 3;                          // 1 to 6
  uint32_t maxChunkLength = kMaxChunkLength;   // smaller only in tests
  LzpUse lzp = LzpUse::kNever;
  BlockPlanner planner;                        // empty: PlanPlainBlocks
};

// Blocks of the largest size, coded by the context model alone (mode 0).
std::vector<BlockPlan> PlanPlainBlocks(const uint8_t* data, uint32_t size, uint32_t memberOffset);

// The compressed data of a member of `size` bytes: chunks back to back. A
// member of 0 bytes has no data at all.
std::vector<uint8_t> EncodeMember(const uint8_t* bytes, size_t size, const StreamOptions& options);

// The compressed data of a solid group: one chunk holding the members'
// bytes back to back (`size` at most kMaxChunkLength).
std::vector<uint8_t> EncodeGroup(const uint8_t* bytes, size_t size, const StreamOptions& options);
