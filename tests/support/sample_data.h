// The one generator of sample data for the tests, the fuzzers' seeds and the
// benchmarks: every kind is deterministic from its seed (one xorshift32
// generator), so every build and every run sees the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

// xorshift32; a seed of 0 counts as 1 (the generator would stay at 0).
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  uint32_t Below(uint32_t bound) { return Next() % bound; }

 private:
  uint32_t state_;
};

// Bytes of no structure: the generator's top 8 bits.
std::vector<uint8_t> Noise(size_t size, uint32_t seed);

// `unit` repeated to `size` bytes (the last copy cut).
std::vector<uint8_t> Repeat(const std::string& unit, size_t size);

// The bytes of a string.
std::vector<uint8_t> Bytes(const std::string& text);

// Prose of frequent words in sentences, with numbers now and then: English
// (ASCII) or Russian (code page 1251).
std::vector<uint8_t> EnglishText(size_t size, uint32_t seed);
std::vector<uint8_t> RussianText(size_t size, uint32_t seed);

// Directory-like lines in code page 1251: surnames, initials, streets,
// house and flat numbers.
std::vector<uint8_t> DirectoryText(size_t size, uint32_t seed);

// `count` records of `width` bytes with slowly changing numeric fields, like
// the directory's arrays of 16-bit numbers.
std::vector<uint8_t> Records(uint32_t count, uint32_t width, uint32_t seed);

// Binary records of mixed fields: a growing 32-bit id, a small count, a flag,
// a code-like byte and zero padding.
std::vector<uint8_t> BinaryRecords(size_t size, uint32_t seed);

// One long run, then runs of varying bytes and lengths.
std::vector<uint8_t> Runs(size_t size, uint32_t seed);

// The kinds that the round trips go through, by name.
enum class Kind { kText, kBinary, kRuns, kRandom, kZeros };
const char* KindName(Kind kind);
// `size` bytes of `kind`: directory text, little-endian 16-bit numbers
// that climb slowly, short and long runs of a few byte values, noise, or
// zeros.
std::vector<uint8_t> Make(Kind kind, size_t size, uint32_t seed);

// The same sizes and kinds everywhere: empty, tiny, the x86 tail length,
// and larger text, noise, zeros and records.
std::vector<std::vector<uint8_t>> Varied();

}  // namespace sample
