// The records of the context tree inside ModelHeap (see docs/context-model.md):
//
//   Context (one unit):  0 lastIndex (8) | 1 flags (8) | 2 frequencySum (16)
//                        | 4 states (32) | 8 suffix (32)
//   A binary context (lastIndex 0) keeps its one SymbolState inline at 2..7.
//   SymbolState (6 bytes, unaligned): 0 symbol | 1 frequency | 2 successor (32)
//
// Positions are offsets into the heap; the accessors read and write through
// memcpy, so unaligned states are safe on every target.
#pragma once

#include <cstdint>

#include "models/model_heap.h"

constexpr uint32_t kStateSize = 6;
constexpr uint32_t kInlineStateOffset = 2;

// Context flags.
constexpr uint8_t kFlagHalved = 0x04;        // frequencies were halved
constexpr uint8_t kFlagHighSymbol = 0x08;    // some symbol is 0x40 or above
constexpr uint8_t kFlagHighLastByte = 0x10;  // the byte completing the context is 0x40 or above
constexpr uint8_t kHighSymbolFrom = 0x40;

inline uint8_t HighSymbolFlag(uint8_t symbol) { return symbol >= kHighSymbolFrom ? kFlagHighSymbol : 0; }

namespace ctx {

inline uint8_t& LastIndex(uint32_t c) { return ModelHeap::base[c]; }
inline uint8_t& Flags(uint32_t c) { return ModelHeap::base[c + 1]; }
inline uint16_t FrequencySum(uint32_t c) { return ModelHeap::Load16(c + 2); }
inline void SetFrequencySum(uint32_t c, uint32_t v) { ModelHeap::Store16(c + 2, static_cast<uint16_t>(v)); }
inline uint32_t States(uint32_t c) { return ModelHeap::Load32(c + 4); }
inline void SetStates(uint32_t c, uint32_t v) { ModelHeap::Store32(c + 4, v); }
inline uint32_t Suffix(uint32_t c) { return ModelHeap::Load32(c + 8); }
inline void SetSuffix(uint32_t c, uint32_t v) { ModelHeap::Store32(c + 8, v); }
inline uint32_t InlineState(uint32_t c) { return c + kInlineStateOffset; }

}  // namespace ctx

namespace st {

inline uint8_t& Symbol(uint32_t s) { return ModelHeap::base[s]; }
inline uint8_t& Frequency(uint32_t s) { return ModelHeap::base[s + 1]; }
inline uint32_t Successor(uint32_t s) { return ModelHeap::Load32(s + 2); }
inline void SetSuccessor(uint32_t s, uint32_t v) { ModelHeap::Store32(s + 2, v); }
inline uint32_t At(uint32_t states, uint32_t index) { return states + index * kStateSize; }

// A state copied out of the heap, for moves that overwrite its place.
struct Copy {
  uint8_t bytes[kStateSize];
};
inline Copy Read(uint32_t s) {
  Copy copy;
  std::memcpy(copy.bytes, ModelHeap::base + s, kStateSize);
  return copy;
}
inline void Write(uint32_t s, const Copy& copy) { std::memcpy(ModelHeap::base + s, copy.bytes, kStateSize); }
// Both states are read before either is written, so a 6-byte move of the
// library (a call) is not needed.
inline void Swap(uint32_t a, uint32_t b) {
  const Copy ca = Read(a);
  const Copy cb = Read(b);
  Write(a, cb);
  Write(b, ca);
}

}  // namespace st
