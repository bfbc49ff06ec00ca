// What a coding step does to the statistics: rewards after a hit, the
// halving of a context's frequencies, the choice of the escape estimator and
// the masks. Shared by decoding and encoding.
#include <algorithm>
#include <cstring>

#include "models/context_model_state.h"

using namespace ContextModel;

namespace {

// Dropping zero-frequency states may leave one symbol: the context becomes
// binary, its state inline with a frequency scaled by the escape share.
void TurnBinaryAfterHalving(uint32_t c, uint32_t states, uint32_t oldLast, int32_t escape) {
  st::Copy t = st::Read(states);
  if (escape < 1) escape = 1;  // a consistent context always has an escape share
  uint32_t frequency = static_cast<uint8_t>((2 * t.bytes[1] + escape - 1) / escape);
  if (frequency > 40) frequency = 41;
  t.bytes[1] = static_cast<uint8_t>(frequency);
  ModelHeap::ReleaseUnits(states, (oldLast + 2) / 2);
  ctx::Flags(c) = static_cast<uint8_t>((ctx::Flags(c) & kFlagHighLastByte) + HighSymbolFlag(t.bytes[0]));
  st::Write(ctx::InlineState(c), t);
  foundState = ctx::InlineState(c);
}

}  // namespace

void Context::Halve(uint32_t c) {
  const uint32_t k = ctx::LastIndex(c);
  const uint32_t states = ctx::States(c);
  for (uint32_t p = foundState; p != states; p -= kStateSize) st::Swap(p, p - kStateSize);

  st::Frequency(states) += kFrequencyStep;
  ctx::SetFrequencySum(c, ctx::FrequencySum(c) + kFrequencyStep);
  int32_t escape = ctx::FrequencySum(c) - st::Frequency(states);
  const uint32_t adder = orderFall != 0 ? 1 : 0;
  uint32_t sum = st::Frequency(states) = static_cast<uint8_t>((st::Frequency(states) + adder) >> 1);

  // Walked with pointers into the heap (byte 0 of a state is its symbol,
  // byte 1 its frequency): with offsets the compiler re-adds the heap's base
  // at every step.
  uint8_t* const first = ModelHeap::base + states;
  uint8_t* const last = first + k * kStateSize;
  for (uint8_t* s = first + kStateSize; s <= last; s += kStateSize) {
    escape -= s[1];
    s[1] = static_cast<uint8_t>((s[1] + adder) >> 1);
    sum += s[1];
    if (s[1] > (s - kStateSize)[1]) {
      // Stable insertion in front of the first smaller state.
      uint8_t moving[kStateSize];
      std::memcpy(moving, s, kStateSize);
      uint8_t* to = s;
      do {
        to -= kStateSize;
      } while (to != first && (to - kStateSize)[1] < moving[1]);
      std::memmove(to + kStateSize, to, static_cast<size_t>(s - to));
      std::memcpy(to, moving, kStateSize);
    }
  }
  ctx::SetFrequencySum(c, sum);

  if (st::Frequency(st::At(states, k)) == 0) {
    uint32_t zeros = 0;
    while (zeros <= k && st::Frequency(st::At(states, k - zeros)) == 0) ++zeros;
    escape += static_cast<int32_t>(zeros);
    if (zeros > k) zeros = k;  // never met: the first state keeps its frequency
    uint32_t last = k - zeros;
    ctx::LastIndex(c) = static_cast<uint8_t>(last);
    if (last == 0) {
      TurnBinaryAfterHalving(c, states, k, escape);
      return;
    }
    uint32_t shrunk = ModelHeap::ShrinkBlock(states, (k + 2) / 2, (last + 2) / 2);
    ctx::SetStates(c, shrunk);
    uint8_t high = 0;
    for (uint32_t j = 0; j <= last; ++j) high |= HighSymbolFlag(st::Symbol(st::At(shrunk, j)));
    ctx::Flags(c) = static_cast<uint8_t>((ctx::Flags(c) & ~kFlagHighSymbol) | high);
  }
  escape -= escape >> 1;
  ctx::SetFrequencySum(c, ctx::FrequencySum(c) + escape);
  ctx::Flags(c) |= kFlagHalved;
  foundState = ctx::States(c);
  if (c == rootContext) MirrorRoot();
}

void Context::RewardFirstPass(uint32_t c, uint32_t p) {
  foundState = p;
  AddFrequency(c, p, kFrequencyStep);
  ctx::SetFrequencySum(c, ctx::FrequencySum(c) + kFrequencyStep);
  uint32_t before = p - kStateSize;
  if (st::Frequency(p) > st::Frequency(before)) {
    st::Swap(p, before);
    foundState = before;
    if (st::Frequency(before) > kHalvingThreshold) Halve(c);
  }
}

void Context::RewardMaskedPass(uint32_t c, uint32_t p) {
  foundState = p;
  AddFrequency(c, p, kFrequencyStep);
  ctx::SetFrequencySum(c, ctx::FrequencySum(c) + kFrequencyStep);
  if (st::Frequency(p) > kHalvingThreshold) Halve(c);
  if (++escapeStamp == 0) ++counters.stampWraps;
  runLength = initialRunLength;
}

EscapeEstimator* ContextModel::SelectEstimator(uint32_t c, uint32_t* escape) {
  const uint32_t k = ctx::LastIndex(c);
  if (k == kRootSymbols - 1) {
    *escape = 1;
    return &FixedEstimator;
  }
  int row = std::max(FreqClass[k + 2] - 3, 0);  // k >= 1 here in a consistent tree
  uint32_t column = (ctx::FrequencySum(c) > 11 * (k + 1) ? 1 : 0) +
                    (2 * k < static_cast<uint32_t>(ctx::LastIndex(ctx::Suffix(c))) + maskedLast ? 2 : 0) +
                    ctx::Flags(c);
  EscapeEstimator* estimator = &EscapeEstimators[row][column & (kEscapeColumns - 1)];
  *escape = estimator->Mean();
  return estimator;
}

void ContextModel::ClearMasks() {
  escapeStamp = 1;
  std::memset(symbolMask, 0, sizeof symbolMask);
}
