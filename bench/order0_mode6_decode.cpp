// Decoding speed of block modes 4 (order-0 coder and block-sort inversion),
// 5 (order-0 coder alone) and 6 (byte-pair model), in bytes of output per
// second of CPU time, beside bzip2 -d and xz -d on the same bytes, measured
// in the same run (the peers as processes over a file, timed by the CPU time
// of the child processes; their start-up costs little next to 4 MiB of
// data). Compare the bytes_per_second columns.
//
//   build/bench/bench-order0-mode6-decode
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/block_sort.h"
#include "models/mode6_model.h"
#include "models/order0_coder.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/mode6_encoder.h"
#include "tools/encoder/order0_encoder.h"

namespace {

constexpr uint32_t kBlockLength = 524287;    // the largest block
constexpr uint32_t kSampleLength = 4 << 20;  // 4 MiB per data set
constexpr size_t kBlockBufferSize = 0x140000;

enum Mode { kMode4 = 4, kMode5 = 5, kMode6 = 6 };

std::vector<uint8_t> Sample(int64_t kind) {
  return sample::Make(static_cast<sample::Kind>(kind), kSampleLength, 12345);
}

std::string KindLabel(int64_t kind) { return sample::KindName(static_cast<sample::Kind>(kind)); }

std::vector<uint8_t> EncodeAll(const std::vector<uint8_t>& data, int mode) {
  std::vector<uint8_t> stream;
  RangeEncoder encoder(stream);
  Order0Coder order0;
  order0.Reset();
  Mode6Model mode6;
  mode6.Reset();
  encoder.Start();
  for (size_t at = 0; at < data.size(); at += kBlockLength) {
    auto length = static_cast<uint32_t>(std::min<size_t>(kBlockLength, data.size() - at));
    if (mode == kMode4) EncodeSortedBlock(encoder, order0, data.data() + at, length);
    if (mode == kMode5) EncodeOrder0Block(encoder, order0, data.data() + at, length);
    if (mode == kMode6) Mode6Encode(encoder, mode6, data.data() + at, length);
  }
  encoder.Flush();
  return stream;
}

void DecodeAll(const std::vector<uint8_t>& stream, size_t total, int mode, uint8_t* blockBuffer) {
  UseMemoryByteSource(stream.data(), stream.size());
  order0Coder.Reset();
  mode6Model.Reset();
  rangeDecoder.Start();
  for (size_t at = 0; at < total; at += kBlockLength) {
    auto length = static_cast<uint32_t>(std::min<size_t>(kBlockLength, total - at));
    if (mode == kMode6) {
      mode6Model.Decode(blockBuffer, length);
    } else {
      order0Coder.Decode(blockBuffer, length + 2);
      if (mode == kMode4) InvertBlockSort(blockBuffer, length);
    }
    benchmark::DoNotOptimize(blockBuffer[0]);
  }
}

// Arguments: data kind (sample::Kind), mode 4, 5 or 6.
void BM_Decode(benchmark::State& state) {
  std::vector<uint8_t> data = Sample(state.range(0));
  int mode = static_cast<int>(state.range(1));
  std::vector<uint8_t> stream = EncodeAll(data, mode);
  std::vector<uint8_t> blockBuffer(kBlockBufferSize);
  for (auto _ : state) DecodeAll(stream, data.size(), mode, blockBuffer.data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
  state.counters["ratio"] = static_cast<double>(stream.size()) / static_cast<double>(data.size());
  state.SetLabel(KindLabel(state.range(0)) + " mode " + std::to_string(mode));
}

// User and system CPU seconds of the finished child processes so far.
double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A peer's decoding of the same bytes, as a process over a file.
// Arguments: data kind, peer (0: bzip2 -9, 1: xz -9e).
void BM_PeerDecode(benchmark::State& state) {
  std::vector<uint8_t> data = Sample(state.range(0));
  const bool xz = state.range(1) == 1;
  char path[] = "/tmp/zorvik-bench-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("cannot create the sample file");
    return;
  }
  bool written = write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  close(fd);
  std::string raw = path;
  std::string packed = raw + (xz ? ".xz" : ".bz2");
  std::string pack = std::string(xz ? "xz -9e" : "bzip2 -9") + " -c " + raw + " > " + packed;
  std::string unpack = std::string(xz ? "xz" : "bzip2") + " -dc " + packed + " > /dev/null";
  if (!written || std::system(pack.c_str()) != 0) {
    state.SkipWithError("peer not available");
  } else {
    for (auto _ : state) {
      double before = ChildCpuSeconds();
      if (std::system(unpack.c_str()) != 0) state.SkipWithError("peer failed");
      state.SetIterationTime(ChildCpuSeconds() - before);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
    if (FILE* f = std::fopen(packed.c_str(), "rb")) {
      std::fseek(f, 0, SEEK_END);
      state.counters["ratio"] = static_cast<double>(std::ftell(f)) / static_cast<double>(data.size());
      std::fclose(f);
    }
    state.SetLabel(KindLabel(state.range(0)) + (xz ? " xz" : " bzip2"));
  }
  std::remove(raw.c_str());
  std::remove(packed.c_str());
}

void DataKinds(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> second) {
  for (sample::Kind kind : {sample::Kind::kText, sample::Kind::kBinary, sample::Kind::kRuns})
    for (int64_t arg : second) b->Args({static_cast<int64_t>(kind), arg});
}

BENCHMARK(BM_Decode)
    ->Apply([](benchmark::internal::Benchmark* b) { DataKinds(b, {kMode4, kMode5, kMode6}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerDecode)
    ->Apply([](benchmark::internal::Benchmark* b) { DataKinds(b, {0, 1}); })
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
