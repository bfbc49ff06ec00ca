#include "tools/encoder/mode_picker.h"

#include <algorithm>

#include "decoder/stream_format.h"
#include "decoder/x86_filter.h"
#include "tools/encoder/block_encoder.h"

namespace {

uint8_t ChannelMode(uint8_t kind, unsigned channels) {
  return MakeBlockMode(kind, static_cast<uint8_t>(channels - 1));
}

// A planner that hands out one fixed plan for the member's single chunk.
BlockPlanner FixedPlan(std::vector<BlockPlan> plan, uint32_t size) {
  return [plan, size](const uint8_t* data, uint32_t chunkSize, uint32_t memberOffset) {
    if (chunkSize == size && memberOffset == 0) return plan;
    return PlanPlainBlocks(data, chunkSize, memberOffset);
  };
}

std::vector<BlockPlan> PlanFor(const std::vector<Section>& sections, const std::vector<uint8_t>& modes,
                               const uint8_t* data) {
  std::vector<BlockPlan> plan;
  for (size_t i = 0; i < sections.size(); ++i) AppendSectionBlocks(sections[i], modes[i], data, plan);
  return plan;
}

size_t CodedSize(const uint8_t* data, size_t size, const StreamOptions& options) {
  return EncodeMember(data, size, options).size();
}

}  // namespace

std::vector<uint8_t> CandidateModes(const Section& section) {
  const uint8_t plain = MakeBlockMode(kBlockPlain, 0);
  const uint8_t pairs = MakeBlockMode(kBlockPairs, 0);
  switch (section.kind) {
    case SectionKind::kText:
      // Kind 3 marks capitals of code page 1251; kind 4 has none to mark.
      return {plain, MakeBlockMode(kBlockText, 2), MakeBlockMode(kBlockText, 3), pairs};
    case SectionKind::kCounts:
      return {plain, ChannelMode(kBlockSorted, 1), ChannelMode(kBlockPredicted, 1), pairs};
    case SectionKind::kNumbers: {
      unsigned channels = std::max<unsigned>(section.recordBytes, 1);
      std::vector<uint8_t> modes = {plain,
                                    ChannelMode(kBlockChannels, channels),
                                    ChannelMode(kBlockSorted, channels),
                                    ChannelMode(kBlockPredicted, channels),
                                    pairs};
      // The low and high bytes of every 16-bit field apart.
      if (channels > 2) {
        modes.push_back(ChannelMode(kBlockChannels, 2));
        modes.push_back(ChannelMode(kBlockPredicted, 2));
      }
      return modes;
    }
    case SectionKind::kBytes:
    default:
      return {plain, MakeBlockMode(kBlockX86, 0), pairs};
  }
}

void AppendSectionBlocks(const Section& section, uint8_t mode, const uint8_t* data, std::vector<BlockPlan>& plan) {
  // Blocks of whole records, each within the format's limits.
  uint32_t record = std::max<uint32_t>(section.recordBytes, 1);
  uint32_t limit = (kMaxBlockLength - kX86TrailingBytes) / record * record;
  uint32_t position = section.offset;
  uint32_t end = section.offset + section.length;
  while (position < end) {
    uint32_t length = std::min(end - position, limit);
    while (length > record && !BlockFits(mode, data + position, length)) {
      length = std::max(record, length / 2 / record * record);
    }
    if (!BlockFits(mode, data + position, length)) mode = MakeBlockMode(kBlockPlain, 0);
    plan.push_back(BlockPlan{length, mode});
    position += length;
  }
}

PickedStream PickStream(const std::string& name, const uint8_t* data, size_t size, uint8_t method) {
  PickedStream picked;
  picked.options.method = method;
  picked.plainSize = CodedSize(data, size, picked.options);
  picked.pickedSize = picked.plainSize;
  if (size == 0 || size > kMaxChunkLength) return picked;

  const uint32_t size32 = static_cast<uint32_t>(size);
  std::vector<Section> sections = SplitMember(name.empty() ? DetectMemberFormat(data, size) : name, data, size);
  std::vector<uint8_t> modes(sections.size(), MakeBlockMode(kBlockPlain, 0));

  // One section at a time, the others as chosen so far: the coded size of
  // the whole member decides, since every block changes the models' state
  // for the blocks after it.
  size_t best = picked.plainSize;
  for (size_t i = 0; i < sections.size(); ++i) {
    for (uint8_t mode : CandidateModes(sections[i])) {
      if (mode == modes[i]) continue;
      std::vector<uint8_t> trial = modes;
      trial[i] = mode;
      StreamOptions options = picked.options;
      options.planner = FixedPlan(PlanFor(sections, trial, data), size32);
      size_t coded = CodedSize(data, size, options);
      if (coded < best) {
        best = coded;
        modes = trial;
      }
    }
  }
  picked.options.planner = FixedPlan(PlanFor(sections, modes, data), size32);
  picked.modes = modes;

  // The LZP stage pays on long repeats; with it the context model codes the
  // shortened data in plain blocks.
  StreamOptions lzp;
  lzp.method = method;
  lzp.lzp = LzpUse::kWhenShorter;
  size_t lzpSize = CodedSize(data, size, lzp);
  if (lzpSize < best) {
    best = lzpSize;
    picked.options = lzp;
    picked.modes.clear();
  }
  picked.pickedSize = best;
  return picked;
}
