// Varied inputs for the filter tests: deterministic noise, text, runs and
// patterns, so every test sees the same bytes in both builds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_data {

// xorshift32 bytes from a seed.
inline std::vector<uint8_t> Noise(uint32_t length, uint32_t seed) {
  std::vector<uint8_t> out(length);
  uint32_t x = seed ? seed : 1;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = uint8_t(x >> 24);
  }
  return out;
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

inline std::vector<uint8_t> Repeat(const std::string& unit, uint32_t length) {
  std::vector<uint8_t> out(length);
  for (uint32_t i = 0; i < length; ++i) out[i] = uint8_t(unit[i % unit.size()]);
  return out;
}

// Records with slowly changing numeric fields, like the directory's arrays
// of 16-bit numbers.
inline std::vector<uint8_t> Records(uint32_t count, uint32_t width, uint32_t seed) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> noise = Noise(count * width, seed);
  uint32_t value = 1000;
  for (uint32_t r = 0; r < count; ++r) {
    value += noise[r] % 7;
    for (uint32_t f = 0; f < width; ++f) {
      out.push_back(uint8_t((value * (f + 1)) >> (8 * (f % 2))));
    }
  }
  return out;
}

// The same sizes everywhere: empty, tiny, the x86 tail length, and larger.
inline std::vector<std::vector<uint8_t>> Varied() {
  std::vector<std::vector<uint8_t>> all;
  all.push_back({});
  all.push_back({0x41});
  all.push_back(Bytes("abcdef"));
  all.push_back(Noise(7, 3));
  all.push_back(Noise(1000, 5));
  all.push_back(Noise(70000, 6));
  all.push_back(Repeat("Hello, world! ", 5000));
  all.push_back(std::vector<uint8_t>(100000, 0));
  all.push_back(Records(3000, 6, 9));
  return all;
}

}  // namespace test_data
