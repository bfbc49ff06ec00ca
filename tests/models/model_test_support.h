// Helpers of the context-model tests: sample inputs, encoding and decoding
// a sequence of blocks outside any archive, and catching fatal errors.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace model_test {

// What a fatal error throws in these tests (via platform::SetExitHook).
struct FatalExit : std::runtime_error {
  FatalExit() : std::runtime_error("fatal error") {}
};
// Installs the hooks (idempotent); the last message is kept.
void InstallFatalHooks();
const std::string& LastFatalMessage();

// How a model is set up for a round trip.
struct ModelSetup {
  int order;
  uint32_t heapBytes;  // model memory
  bool cutOff;
};

// Block and chunk boundaries: blocks of the given lengths (the last one
// takes the rest); a new chunk (range coder restart) every chunkBlocks.
struct Layout {
  std::vector<uint32_t> blockLengths;
  uint32_t chunkBlocks = 0;  // 0: one chunk
};

// Encodes data with a fresh model; returns the range-coded bytes.
std::vector<uint8_t> Encode(const ModelSetup& setup, const std::vector<uint8_t>& data, const Layout& layout = {});
// Decodes size bytes with a fresh model, block by block as Encode laid them.
std::vector<uint8_t> Decode(const ModelSetup& setup, const std::vector<uint8_t>& coded, uint32_t size,
                            const Layout& layout = {});

// Sample inputs, deterministic from a seed.
std::vector<uint8_t> EnglishText(uint32_t size, uint32_t seed);
std::vector<uint8_t> RussianText(uint32_t size, uint32_t seed);  // code page 1251
std::vector<uint8_t> BinaryRecords(uint32_t size, uint32_t seed);
std::vector<uint8_t> Runs(uint32_t size, uint32_t seed);
std::vector<uint8_t> RandomBytes(uint32_t size, uint32_t seed);

// A small deterministic generator (xorshift32).
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

}  // namespace model_test
