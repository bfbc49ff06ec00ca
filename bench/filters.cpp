// Decoding speed of the block filters and the LZP expansion, in bytes of
// output per second, beside a plain memcpy of the same bytes measured in
// the same run (the floor of any pass over a block). Compare the
// bytes_per_second columns.
//
//   build/bench/bench-filters
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "decoder/channel_filter.h"
#include "decoder/lzp_expand.h"
#include "decoder/predictor.h"
#include "decoder/text_filter.h"
#include "decoder/x86_filter.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/channel_encoder.h"
#include "tools/encoder/lzp_encoder.h"
#include "tools/encoder/text_encoder.h"
#include "tools/encoder/x86_encoder.h"

namespace {

// Each sample block is this long, 2^19 - 1 bytes, the same length as the context-model benchmark
// uses.
constexpr uint32_t kBlockLength = 524287;  // the largest block
// 0x140000 bytes is 1.25 MiB, well over twice a block; this is the buffer's size, and it is passed
// as such to the text and channel undo calls.
constexpr uint32_t kBlockBufferSize = 0x140000;

const std::vector<uint8_t>& Text() {
  // Built once on first use and shared by the text benchmark and both channel benchmarks.
  static const std::vector<uint8_t> text = sample::Repeat(
      "Although the Weather was rather cold, SHE would have found the ground\r\nwith the light "
      "of that self-made lantern; 12345 Main St.\r\n",
      kBlockLength);
  return text;
}

// Instruction-like bytes: noise with calls, prefixes and ModRM forms.
const std::vector<uint8_t>& Code() {
  static const std::vector<uint8_t> code = [] {
    std::vector<uint8_t> bytes = sample::Noise(kBlockLength, 99);
    // One call-like group per 16 bytes (0xE8, then 0x8B 0x45 five bytes on); the bound i + 8 <
    // size keeps the write at i + 6 inside the buffer.
    for (uint32_t i = 0; i + 8 < bytes.size(); i += 16) {
      bytes[i] = 0xE8;
      bytes[i + 5] = 0x8B;
      bytes[i + 6] = 0x45;
    }
    return bytes;
  }();
  return code;
}

void RunFilter(benchmark::State& state, const std::vector<uint8_t>& stored,
               uint32_t (*filter)(uint8_t*, uint32_t)) {
  std::vector<uint8_t> buffer(kBlockBufferSize);
  uint32_t produced = 0;
  for (auto _ : state) {
    // Each iteration restores the stored block first, because the filter works in place and would
    // otherwise run on its own previous output.
    std::memcpy(buffer.data(), stored.data(), stored.size());
    produced = filter(buffer.data(), uint32_t(stored.size()));
    benchmark::DoNotOptimize(buffer.data());
  }
  // Throughput counts the bytes the filter returned, the decoded length, not the stored length.
  state.SetBytesProcessed(int64_t(state.iterations()) * produced);
}

void BM_Memcpy(benchmark::State& state) {
  // The identity lambda leaves only the copy in RunFilter, so this row is the floor the filter
  // rows are measured against.
  RunFilter(state, Text(), [](uint8_t*, uint32_t n) { return n; });
}

void BM_Text(benchmark::State& state) {
  // Prepared once, before any timing, so only the undo step is measured.
  static const std::vector<uint8_t> stored =
      PrepareTextBlock(0x18, Text().data(), uint32_t(Text().size()));
  RunFilter(state, stored, [](uint8_t* data, uint32_t n) {
    return UndoTextFilter(0x18, data, n, kBlockBufferSize);
  });
}

void BM_X86(benchmark::State& state) {
  static const std::vector<uint8_t> stored =
      PrepareX86Block(Code().data(), uint32_t(Code().size()), 0);
  RunFilter(state, stored, [](uint8_t* data, uint32_t n) { return UndoX86Filter(data, n, 0); });
}

void BM_DeltaChannels(benchmark::State& state) {
  static const std::vector<uint8_t> stored =
      PrepareChannelBlock(0x43, Text().data(), uint32_t(Text().size()));
  RunFilter(state, stored, [](uint8_t* data, uint32_t n) {
    // Its result is not used; the stored block's length is reported as the bytes produced.
    UndoChannelFilter(0x43, data, n, kBlockBufferSize);
    return n;
  });
}

void BM_PredictorChannels(benchmark::State& state) {
  static const std::vector<uint8_t> stored =
      PrepareChannelBlock(0x53, Text().data(), uint32_t(Text().size()));
  RunFilter(state, stored, [](uint8_t* data, uint32_t n) {
    UndoChannelFilter(0x53, data, n, kBlockBufferSize);
    return n;
  });
}

void BM_Lzp(benchmark::State& state) {
  // Four copies of 1 MiB of noise: the first literal, the rest long matches.
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> one = sample::Noise(1 << 20, 7);
    std::vector<uint8_t> all;
    for (int i = 0; i < 4; ++i) all.insert(all.end(), one.begin(), one.end());
    return all;
  }();
  static const std::vector<uint8_t> coded = EncodeLzp(data.data(), uint32_t(data.size()));
  // Sized kLzpOutputHeadroom bytes beyond the data length that ExpandLzpInto is told to produce.
  std::vector<uint8_t> out(data.size() + kLzpOutputHeadroom);
  // The table is allocated once, outside the timed loop, and reused by every iteration.
  std::vector<uint32_t> table(kLzpTableSize);
  for (auto _ : state) {
    ExpandLzpInto(coded.data(), uint32_t(coded.size()), out.data(), uint32_t(data.size()),
                  table.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

void BM_LzpMemcpy(benchmark::State& state) {
  // 4 MiB, the same size as the four 1 MiB copies BM_Lzp expands, so the two rows compare
  // directly.
  std::vector<uint8_t> in(4 << 20, 1), out(4 << 20);
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

}  // namespace

// Benchmarks run in registration order, so each memcpy floor is reported ahead of what it bounds.
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Text);
BENCHMARK(BM_X86);
BENCHMARK(BM_DeltaChannels);
BENCHMARK(BM_PredictorChannels);
BENCHMARK(BM_LzpMemcpy);
BENCHMARK(BM_Lzp);
BENCHMARK_MAIN();
