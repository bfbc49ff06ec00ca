// The context model's memory: one block of `size` bytes holding the text
// area at the bottom and 12-byte units above it, handed out in blocks of 1 to
// 128 units through 38 size classes with their free lists. See
// docs/context-model.md.
//
// Where each block lands decides when the model runs out of memory and every
// address comparison the model makes, so these operations are part of the
// coded format: each one is reproduced decision for decision, including the
// order of the free lists. Positions are 32-bit offsets from `base`; 0 is
// "none" (the heap's first byte is never referred to).
#pragma once

#include <cstdint>
#include <cstring>

constexpr uint32_t kUnitSize = 12;           // bytes of one unit (one context)
constexpr int kSizeClassCount = 38;          // classes 0 .. 37
constexpr uint32_t kMaxBlockUnits = 128;     // largest block (256 states)
constexpr uint32_t kFreeSignature = 0xFFFFFFFFu;  // first word of a free block
constexpr uint32_t kNone = 0;                // the position "none"
constexpr uint32_t kMergeRationing = 8192;   // failed slow allocations between merges
constexpr uint32_t kMoveUpWindow = 16384;    // MoveBlockUp only moves blocks this close to unitsStart

// ClassUnits: the units of each size class.
struct SizeClassTables {
  uint8_t classUnits[kSizeClassCount];
  uint8_t unitsClass[kMaxBlockUnits];  // [n - 1]: smallest class with >= n units
};

constexpr SizeClassTables MakeSizeClassTables() {
  SizeClassTables t{};
  int units = 0;
  for (int c = 0; c < kSizeClassCount; ++c) {
    if (c < 4) units += 1;
    else if (c < 8) units += 2;
    else if (c < 12) units += 3;
    else units += 4;
    t.classUnits[c] = static_cast<uint8_t>(units);
  }
  int c = 0;
  for (uint32_t n = 1; n <= kMaxBlockUnits; ++n) {
    while (t.classUnits[c] < n) ++c;
    t.unitsClass[n - 1] = static_cast<uint8_t>(c);
  }
  return t;
}

inline constexpr SizeClassTables kSizeClasses = MakeSizeClassTables();

inline uint32_t ClassUnits(uint32_t c) { return kSizeClasses.classUnits[c]; }
inline uint32_t UnitsClass(uint32_t n) { return kSizeClasses.unitsClass[n - 1]; }

struct FreeList {
  uint32_t count;
  uint32_t first;
};

namespace ModelHeap {

extern uint8_t* base;          // the block; nullptr while none is held
extern uint32_t size;          // bytes, 0 while no heap is held
extern uint32_t textTop;       // next free byte of the text area
extern uint32_t unitsStart;    // lowest byte of the unit area
extern uint32_t lowUnit;       // top of the low part (blocks)
extern uint32_t highUnit;      // bottom of the high part (contexts)
extern int32_t mergeCountdown;
extern FreeList freeLists[kSizeClassCount];
extern uint32_t mergeCount;  // merges since the process started (tests)

// ---- Reading and writing the heap (unaligned-safe, offsets from base) ----
inline uint32_t Load32(uint32_t pos) {
  uint32_t v;
  std::memcpy(&v, base + pos, 4);
  return v;
}
inline void Store32(uint32_t pos, uint32_t v) { std::memcpy(base + pos, &v, 4); }
inline uint16_t Load16(uint32_t pos) {
  uint16_t v;
  std::memcpy(&v, base + pos, 2);
  return v;
}
inline void Store16(uint32_t pos, uint16_t v) { std::memcpy(base + pos, &v, 2); }

// Obtains a heap of mib MiB (reusing the held one when the size matches).
bool Open(uint32_t mib);
// As Open, with the size in bytes (a multiple of 4; tests use small heaps).
bool OpenBytes(uint32_t bytes);
void Close();
// Empties the lists and lays out text area, free space, units and gap.
void Reset();

uint32_t TakeContextUnit();
uint32_t TakeUnits(uint32_t n);
uint32_t GrowBlock(uint32_t block, uint32_t oldUnits);
uint32_t ShrinkBlock(uint32_t block, uint32_t oldUnits, uint32_t newUnits);
void ReleaseUnits(uint32_t block, uint32_t units);
void ReleaseSingleUnit(uint32_t unit);
void MergeFreeBlocks();
uint32_t MoveBlockUp(uint32_t block, uint32_t units);
void ExtendTextArea();
uint32_t UsedBytes();

}  // namespace ModelHeap
