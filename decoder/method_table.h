// The compression methods: each method number names the context model's
// maximum order and its memory. See docs/stream-format.md.
#pragma once

#include <cstdint>

constexpr unsigned kMethodCount = 8;

// Indexed by the method number 0 to 7; 0 and 7 carry no parameters.
extern const uint8_t ModelOrder[kMethodCount];
extern const uint8_t ModelMemoryMiB[kMethodCount];

// The method whose model is cut off rather than restarted when its memory
// runs out.
constexpr uint8_t kCutOffMethod = 6;

constexpr uint8_t kFirstModelMethod = 1;
constexpr uint8_t kLastModelMethod = 6;

// True for the methods 1 to 6, the ones a compressed stream may use.
inline bool IsModelMethod(uint8_t method) {
  return method >= kFirstModelMethod && method <= kLastModelMethod;
}
