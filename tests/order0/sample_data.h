// Deterministic sample blocks for the round trips: text, structured binary,
// runs, noise and constant bytes, each of any length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sample {

// A small xorshift generator, so every run of the tests sees the same data.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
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

enum class Kind { kText, kBinary, kRuns, kRandom, kZeros };

inline const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kText: return "text";
    case Kind::kBinary: return "binary";
    case Kind::kRuns: return "runs";
    case Kind::kRandom: return "random";
    case Kind::kZeros: return "zeros";
  }
  return "?";
}

inline std::vector<uint8_t> Make(Kind kind, uint32_t length, uint32_t seed) {
  std::vector<uint8_t> out;
  out.reserve(length);
  Noise noise(seed);
  switch (kind) {
    case Kind::kText: {
      // Directory-like lines in code page 1251: surnames, initials, streets.
      static const char* const words[] = {"ИВАНОВ", "ПЕТРОВА", "СИДОРОВ", "УЛ.", "ПР.", "ЛЕНИНА",
                                          "САДОВАЯ", "А.", "И.", "Д.", "КВ.", "the", "of", "phone"};
      while (out.size() < length) {
        const char* word = words[noise.Below(sizeof words / sizeof words[0])];
        for (const char* c = word; *c && out.size() < length; ++c) out.push_back(static_cast<uint8_t>(*c));
        if (out.size() < length) out.push_back(noise.Below(9) == 0 ? '\n' : ' ');
        if (noise.Below(5) == 0 && out.size() < length) out.push_back(static_cast<uint8_t>('0' + noise.Below(10)));
      }
      break;
    }
    case Kind::kBinary: {
      // Little-endian 16-bit numbers that climb slowly, as in sorted tables.
      uint32_t value = noise.Below(1000);
      while (out.size() < length) {
        value += noise.Below(7);
        out.push_back(static_cast<uint8_t>(value));
        if (out.size() < length) out.push_back(static_cast<uint8_t>(value >> 8));
      }
      break;
    }
    case Kind::kRuns:
      while (out.size() < length) {
        uint8_t byte = static_cast<uint8_t>(noise.Below(4) * 60);
        uint32_t run = 1 + noise.Below(noise.Below(8) == 0 ? 300 : 20);
        for (uint32_t k = 0; k < run && out.size() < length; ++k) out.push_back(byte);
      }
      break;
    case Kind::kRandom:
      while (out.size() < length) out.push_back(static_cast<uint8_t>(noise.Next() >> 11));
      break;
    case Kind::kZeros:
      out.assign(length, 0);
      break;
  }
  return out;
}

}  // namespace sample
