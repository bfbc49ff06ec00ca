// Decoding speed of the context model with the orders and memory sizes of
// methods 1 to 6, on a text of several megabytes: the town's source data
// (data/town/*.txt) followed by generated English prose, or the file named
// by ZORVIK_BENCH_INPUT. Reports MB/s of decoded bytes and the compressed
// size; peers (xz -d, bzip2 -d) are timed on the same input outside this
// program (see docs/context-model.md).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/context_model.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/context_model_encoder.h"
#include "tools/encoder/range_encoder.h"

#ifndef ZORVIK_SOURCE_DIR
#define ZORVIK_SOURCE_DIR "."  // run from the source tree
#endif

namespace {

constexpr uint32_t kBlockLength = 524287;  // the largest block a header can carry
constexpr uint32_t kProseBytes = 3u << 20;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

const std::vector<uint8_t>& Input() {
  static const std::vector<uint8_t> input = [] {
    if (const char* path = std::getenv("ZORVIK_BENCH_INPUT")) return ReadFile(path);
    std::vector<uint8_t> text;
    for (const char* name : {"residents", "lines", "organisations", "streets", "departments"}) {
      std::vector<uint8_t> part = ReadFile(std::string(ZORVIK_SOURCE_DIR) + "/data/town/" + name + ".txt");
      text.insert(text.end(), part.begin(), part.end());
    }
    std::vector<uint8_t> prose = sample::EnglishText(kProseBytes, 12345);
    text.insert(text.end(), prose.begin(), prose.end());
    return text;
  }();
  return input;
}

struct Method {
  int number;
  uint8_t order;
  uint8_t mib;
  bool cutOff;
};
const Method kMethods[] = {{1, 3, 5, false}, {2, 4, 12, false}, {3, 7, 25, false},
                           {4, 9, 44, false}, {5, 11, 60, false}, {6, 14, 70, true}};

std::vector<uint8_t> Encode(const Method& m, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  RangeEncoder encoder(out);
  encoder.Start();
  ContextModel::Init(m.order, m.mib, m.cutOff);
  for (size_t offset = 0; offset < data.size(); offset += kBlockLength) {
    uint32_t length = static_cast<uint32_t>(std::min<size_t>(kBlockLength, data.size() - offset));
    ContextModelEncodeBytes(encoder, data.data() + offset, length);
  }
  encoder.Flush();
  ContextModel::Release();
  return out;
}

void BM_ContextModelDecode(benchmark::State& state) {
  const Method& m = kMethods[state.range(0) - 1];
  const std::vector<uint8_t>& data = Input();
  const std::vector<uint8_t> coded = Encode(m, data);
  std::vector<uint8_t> out(data.size());
  const ContextModel::Counters before = ContextModel::counters;
  for (auto _ : state) {
    UseMemoryByteSource(coded.data(), coded.size());
    ContextModel::Init(m.order, m.mib, m.cutOff);
    rangeDecoder.Start();
    for (size_t offset = 0; offset < data.size(); offset += kBlockLength) {
      uint32_t length = static_cast<uint32_t>(std::min<size_t>(kBlockLength, data.size() - offset));
      ContextModel::DecodeBytes(out.data() + offset, length);
    }
    ContextModel::Release();
    benchmark::DoNotOptimize(out.data());
  }
  if (out != data) state.SkipWithError("decoded bytes differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
  state.counters["input_bytes"] = static_cast<double>(data.size());
  state.counters["coded_bytes"] = static_cast<double>(coded.size());
  state.counters["bits_per_byte"] = 8.0 * coded.size() / data.size();
  const double runs = static_cast<double>(state.iterations());
  state.counters["restarts"] = (ContextModel::counters.restarts - before.restarts) / runs;
  state.counters["cut_offs"] = (ContextModel::counters.cutOffs - before.cutOffs) / runs;
  state.counters["prune_walks"] = (ContextModel::counters.pruneWalks - before.pruneWalks) / runs;
  state.SetLabel("method " + std::to_string(m.number));
}

// With ZORVIK_BENCH_DUMP set, writes the input there, for timing the peers
// on the very same bytes.
void DumpInputIfAsked() {
  const char* path = std::getenv("ZORVIK_BENCH_DUMP");
  if (path == nullptr) return;
  if (FILE* f = std::fopen(path, "wb")) {
    std::fwrite(Input().data(), 1, Input().size(), f);
    std::fclose(f);
  }
}

void BM_ContextModelDecode(benchmark::State& state);
const bool dumped = (DumpInputIfAsked(), true);

BENCHMARK(BM_ContextModelDecode)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
