// The context model's state and how it starts: the fields, the root with
// all 256 symbols, and the adaptive tables. Shared by both directions.
#include <algorithm>
#include <cstring>

#include "models/context_model_state.h"

namespace ContextModel {

uint32_t maxContext = kNone;
uint32_t foundState = kNone;
int32_t orderFall = 0;
int32_t runLength = 0;
int32_t initialRunLength = 0;
uint8_t escapeStamp = 0;
uint8_t symbolMask[256];
uint8_t maskedLast = 0;
uint8_t previousSuccess = 0;
uint32_t initialEscape = 0;
int32_t maxOrder = 0;
int32_t restoreMethod = 0;

uint32_t rootContext = kNone;
uint8_t rootFrequency[kRootSymbols];
uint32_t rootFrequencySum = 0;

uint16_t BinaryProbability[kBinaryRows][kBinaryColumns];
EscapeEstimator EscapeEstimators[kEscapeRows][kEscapeColumns];
// The four bytes "VMO", 0x1A read as sum, shift and count: a shift above 7
// never adapts. It serves the contexts that hold all 256 symbols.
EscapeEstimator FixedEstimator = {static_cast<uint16_t>('V' | ('M' << 8)), 'O', 0x1A};

Counters counters;

namespace {

uint32_t StartRoot() {
  uint32_t root = ModelHeap::TakeContextUnit();
  ctx::SetSuffix(root, kNone);
  ctx::LastIndex(root) = kRootSymbols - 1;
  ctx::Flags(root) = 0;
  ctx::SetFrequencySum(root, kRootSymbols + 1);
  uint32_t states = ModelHeap::TakeUnits(kRootSymbols / 2);
  ctx::SetStates(root, states);
  for (uint32_t i = 0; i < kRootSymbols; ++i) {
    uint32_t s = st::At(states, i);
    st::Symbol(s) = static_cast<uint8_t>(i);
    st::Frequency(s) = 1;
    st::SetSuccessor(s, kNone);
  }
  rootContext = root;
  MirrorRoot();
  return root;
}

void ResetAdaptiveTables() {
  for (int m = 0; m < kBinaryRows; ++m) {
    int i = 0;
    while (i < 260 && FreqClass[i] <= m) ++i;  // FreqClass never decreases
    for (int k = 0; k < 8; ++k) {
      uint16_t value = static_cast<uint16_t>(kProbabilityScale - InitialBinaryEscape[k] / (i + 1));
      for (int column = k; column < kBinaryColumns; column += 8) BinaryProbability[m][column] = value;
    }
  }
  for (int m = 0; m < kEscapeRows; ++m) {
    int i = 0;
    for (int e = 3; e < 260; ++e)
      if (FreqClass[e] <= m + 3) ++i;
    for (EscapeEstimator& estimator : EscapeEstimators[m])
      estimator = EscapeEstimator{static_cast<uint16_t>((2 * i + 5) * 8), 3, 7};
  }
}

}  // namespace

void MirrorRoot() {
  const uint32_t states = ctx::States(rootContext);
  std::memset(rootFrequency, 0, sizeof rootFrequency);
  rootFrequencySum = 0;
  for (uint32_t j = 0; j <= ctx::LastIndex(rootContext); ++j) {
    const uint32_t s = st::At(states, j);
    rootFrequency[st::Symbol(s)] = st::Frequency(s);
    rootFrequencySum += st::Frequency(s);
  }
}

void Start(int32_t order, int32_t method) {
  std::memset(symbolMask, 0, sizeof symbolMask);
  escapeStamp = 1;
  if (order < 2) {
    // The model goes on unchanged; only its depth is measured again.
    orderFall = maxOrder;
    for (uint32_t c = maxContext; c != kNone && ctx::Suffix(c) != kNone; c = ctx::Suffix(c)) --orderFall;
    return;
  }
  maxOrder = order;
  orderFall = order;
  restoreMethod = method;
  ModelHeap::Reset();
  initialRunLength = runLength = -std::min(order, kMaxRunOrder) - 1;
  maxContext = StartRoot();
  previousSuccess = 0;
  ResetAdaptiveTables();
}

}  // namespace ContextModel
