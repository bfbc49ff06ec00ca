// Internal to models/: the state of the context model (one instance for the
// process), its tables and the operations that the symbol coding, the tree
// growth and the restoration share. Positions are heap offsets
// (models/context_layout.h); kNone is "none".
#pragma once

#include <cstdint>

#include "models/context_layout.h"
#include "models/model_counters.h"

constexpr int kBinaryRows = 25;
constexpr int kBinaryColumns = 64;
constexpr int kEscapeRows = 24;
constexpr int kEscapeColumns = 32;
constexpr uint32_t kProbabilityBits = 14;  // binary probabilities are of 2^14
constexpr uint32_t kProbabilityScale = 1u << kProbabilityBits;
constexpr uint32_t kHalvingThreshold = 124;  // a frequency above this halves the context
constexpr uint32_t kFrequencyStep = 4;       // reward of a decoded symbol
constexpr uint32_t kMaxBinaryFrequency = 196;
constexpr int32_t kMaxRunOrder = 12;        // initialRunLength = -min(order, 12) - 1
constexpr int kMaxOrderLimit = 16;          // largest order a caller may ask for
constexpr uint32_t kRootSymbols = 256;

// Secondary escape estimation: an adaptive mean of escape frequencies.
struct EscapeEstimator {
  uint16_t sum;
  uint8_t shift;
  uint8_t count;

  uint32_t Mean() {
    uint32_t r = static_cast<uint32_t>(sum >> shift);
    sum = static_cast<uint16_t>(sum - r);
    return r != 0 ? r : 1;
  }
  void Adapt() {
    if (shift < 7) {
      if (--count == 0) {
        sum = static_cast<uint16_t>(sum * 2);
        count = static_cast<uint8_t>(3 << shift);
        ++shift;
      }
    }
  }
};

// ---- Tables built once (models/context_tables.cpp) ----
extern const uint8_t FreqClass[260];
extern const uint8_t SuffixSizeIndex[256];
extern const uint8_t EscapeSeed[16];
extern const uint16_t InitialBinaryEscape[8];

namespace ContextModel {

// ---- The model's fields ----
extern uint32_t maxContext;
extern uint32_t foundState;
extern int32_t orderFall;
extern int32_t runLength;
extern int32_t initialRunLength;
extern uint8_t escapeStamp;
extern uint8_t symbolMask[256];
extern uint8_t maskedLast;
extern uint8_t previousSuccess;
extern uint32_t initialEscape;
extern int32_t maxOrder;
extern int32_t restoreMethod;

// ---- The root's frequencies by symbol ----
// The root holds every symbol exactly once: nothing adds a symbol to it or
// takes one away. Its frequencies are mirrored here by symbol, with their
// sum, so that a masked pass over the root finds its total from the masked
// symbols alone instead of walking all 256 states. Every change of a root
// frequency goes through AddFrequency or MirrorRoot.
extern uint32_t rootContext;  // the root: always the heap's top unit
extern uint8_t rootFrequency[kRootSymbols];
extern uint32_t rootFrequencySum;

// ---- Adaptive tables, reset at every start ----
extern uint16_t BinaryProbability[kBinaryRows][kBinaryColumns];
extern EscapeEstimator EscapeEstimators[kEscapeRows][kEscapeColumns];
extern EscapeEstimator FixedEstimator;

// The start (model_start.cpp).
void Start(int32_t order, int32_t method);

// Tree growth (context_tree.cpp).
void Learn(uint32_t minContext);
uint32_t MakeSuccessors(bool skip, uint32_t p, uint32_t pc);
uint32_t LinkRawSuccessors(uint32_t p, uint32_t pc);

// Restoration (model_restoration.cpp).
void Restore(uint32_t pc1, uint32_t minContext, uint32_t fSuccessor);

// Statistics of a coding step (symbol_statistics.cpp).
EscapeEstimator* SelectEstimator(uint32_t c, uint32_t* escape);
void ClearMasks();

// Copies the root's frequencies into the mirror (after a start, or after a
// change of every frequency at once). In model_start.cpp.
void MirrorRoot();

// Adds delta to the frequency of state s of context c, and to the root's
// mirror when c is the root.
inline void AddFrequency(uint32_t c, uint32_t s, uint32_t delta) {
  st::Frequency(s) = static_cast<uint8_t>(st::Frequency(s) + delta);
  if (c == rootContext) {
    rootFrequency[st::Symbol(s)] = static_cast<uint8_t>(rootFrequency[st::Symbol(s)] + delta);
    rootFrequencySum += delta;
  }
}

// A context is a real one (not none, not a raw text position) when it lies
// at or above unitsStart.
inline bool IsContext(uint32_t position) { return position >= ModelHeap::unitsStart; }

// The state of symbol in a context with two or more symbols, searching from
// the first. Correct models always hold it; the search stops at the last
// state whatever the model holds.
// Walked with pointers into the heap: with offsets the compiler re-adds the
// heap's base at every step.
inline uint32_t FindState(uint32_t c, uint8_t symbol) {
  const uint8_t* const heap = ModelHeap::base;
  const uint8_t* s = heap + ctx::States(c);
  const uint8_t* const last = s + ctx::LastIndex(c) * kStateSize;
  while (*s != symbol && s != last) s += kStateSize;
  return static_cast<uint32_t>(s - heap);
}

}  // namespace ContextModel

namespace Context {

void Halve(uint32_t c);
void RewardFirstPass(uint32_t c, uint32_t p);
void RewardMaskedPass(uint32_t c, uint32_t p);
uint32_t Prune(uint32_t c, int32_t order);
void Compact(uint32_t c, uint32_t oldUnits, uint32_t halve);

}  // namespace Context
