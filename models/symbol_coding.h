// The coding of one byte with the context model, written once for both
// directions. A Coder policy supplies what differs:
//
//   bool BinaryHit(uint32_t probability, uint8_t symbol)
//       decoder: asks the range decoder for 14 bits and compares;
//       encoder: is `symbol` the byte being coded?
//   void NarrowShift(uint32_t low, uint32_t freq)      (a total of 2^14)
//   void Begin(uint32_t total)       decoder: asks for a frequency
//   bool Hit(uint32_t high, uint8_t symbol)
//       decoder: the value lies below `high`, the running sum up to and
//       including this state; encoder: `symbol` is the byte being coded.
//   void Narrow(uint32_t low, uint32_t freq, uint32_t total)
//   bool InUpperHalf(uint32_t hi)
//       decoder: the value lies in [hi / 2, hi), so a search from the top
//       is the shorter one; encoder: false (it searches from the bottom).
//   bool AtOrAbove(uint32_t low)      decoder: the value is at least low.
//
// Everything else (the statistics, the masks, the tree growth, the memory)
// is the one shared implementation. Internal to models/ and the encoder.
#pragma once

#include <algorithm>
#include <cstring>

#include "models/context_model_state.h"
#include "models/root_mask_scan.h"

namespace ContextModel {

constexpr uint32_t kBinaryRowLimit = kBinaryRows - 1;
constexpr uint32_t kBinaryColumnMask = kBinaryColumns - 1;
constexpr uint32_t kNegativeRunColumns = 32;  // columns 32 .. 63 while runLength < 0
constexpr uint32_t kProbabilityStep = 128;    // a hit moves the probability up by about this
constexpr uint32_t kProbabilityRate = 7;      // ... minus (p + 32) >> 7
constexpr uint32_t kProbabilityRound = 32;

// A context with one symbol: an adaptive probability chosen by the symbol's
// frequency, the suffix's size, the flags, the last outcome and the run.
template <class Coder>
inline void CodeBinary(uint32_t c, Coder& coder) {
  const uint32_t s = ctx::InlineState(c);
  uint32_t column = static_cast<uint8_t>(previousSuccess + SuffixSizeIndex[ctx::LastIndex(ctx::Suffix(c))] +
                                         ctx::Flags(c)) +
                    (runLength < 0 ? kNegativeRunColumns : 0);
  uint32_t row = std::min<uint32_t>(FreqClass[static_cast<uint8_t>(st::Frequency(s) - 1)], kBinaryRowLimit);
  uint16_t& cell = BinaryProbability[row][column & kBinaryColumnMask];
  uint32_t bp = cell;
  if (coder.BinaryHit(bp, st::Symbol(s))) {
    coder.NarrowShift(0, bp);
    foundState = s;
    if (st::Frequency(s) < kMaxBinaryFrequency) ++st::Frequency(s);
    cell = static_cast<uint16_t>(bp + kProbabilityStep - ((bp + kProbabilityRound) >> kProbabilityRate));
    previousSuccess = 1;
    ++runLength;
  } else {
    coder.NarrowShift(bp, kProbabilityScale - bp);
    bp -= (bp + kProbabilityRound) >> kProbabilityRate;
    cell = static_cast<uint16_t>(bp);
    initialEscape = EscapeSeed[bp >> 10];
    symbolMask[st::Symbol(s)] = escapeStamp;
    maskedLast = 0;
    previousSuccess = 0;
    foundState = kNone;
  }
}

// The first look at a context of two or more symbols: every state counts.
template <class Coder>
inline void CodeFirst(uint32_t c, Coder& coder) {
  const uint32_t total = ctx::FrequencySum(c);
  coder.Begin(total);
  uint32_t s = ctx::States(c);
  uint32_t hi = st::Frequency(s);
  if (coder.Hit(hi, st::Symbol(s))) {
    coder.Narrow(0, hi, total);
    previousSuccess = 2 * hi >= total ? 1 : 0;
    runLength += previousSuccess;
    foundState = s;
    AddFrequency(c, s, kFrequencyStep);
    ctx::SetFrequencySum(c, total + kFrequencyStep);
    if (hi + kFrequencyStep > kHalvingThreshold) Context::Halve(c);
    return;
  }
  previousSuccess = 0;
  // The walks use pointers into the heap: with offsets the compiler re-adds
  // the heap's base at every step.
  const uint8_t* const heap = ModelHeap::base;
  const uint8_t* const first = heap + s;
  const uint8_t* const last = first + ctx::LastIndex(c) * kStateSize;
  for (const uint8_t* p = first; p != last;) {
    p += kStateSize;
    const uint32_t frequency = p[1];
    hi += frequency;
    if (coder.Hit(hi, p[0])) {
      coder.Narrow(hi - frequency, frequency, total);
      Context::RewardFirstPass(c, static_cast<uint32_t>(p - heap));
      return;
    }
  }
  coder.Narrow(hi, total - hi, total);
  const uint8_t stamp = escapeStamp;
  for (const uint8_t* p = first; p <= last; p += kStateSize) symbolMask[p[0]] = stamp;
  maskedLast = ctx::LastIndex(c);
  foundState = kNone;
}

// The masked pass over the root when every masked symbol is accounted for
// (maskedLast + 1 of them, as in a consistent tree): all the other states
// take part, so the total comes from the mirror, and the states are walked
// only up to the symbol. False, with nothing done, when the masks do not
// fit; the general pass then runs.
template <class Coder>
inline bool CodeMaskedRoot(uint32_t c, Coder& coder, EscapeEstimator* estimator, uint32_t escape) {
  const uint8_t stamp = escapeStamp;
  const MaskedRootSums masked = SumMaskedRootSymbols(symbolMask, rootFrequency, stamp);
  if (masked.count != maskedLast + 1u) return false;

  const uint8_t* const heap = ModelHeap::base;
  const uint32_t hi = rootFrequencySum - masked.frequency;
  const uint32_t total = escape + hi;
  coder.Begin(total);
  const uint8_t* const first = heap + ctx::States(c);
  const uint8_t* const end = heap + st::At(ctx::States(c), kRootSymbols);
  auto take = [&](const uint8_t* p, uint32_t low, uint32_t frequency) {
    coder.Narrow(low, frequency, total);
    estimator->Adapt();
    Context::RewardMaskedPass(c, static_cast<uint32_t>(p - heap));
  };
  // The masked states are scattered over the root, so the walks below count
  // a masked state's frequency as 0 instead of branching on its mask. A
  // state of frequency 0 moves no bound, and the value is already known to
  // lie on the far side of the bound, so it is never chosen.
  auto isMasked = [&](const uint8_t* p) { return symbolMask[p[0]] == stamp; };
  // All ones for an unmasked state, 0 for a masked one: an AND instead of a
  // select, which the compiler would turn back into a branch.
  auto keepMask = [&](const uint8_t* p) { return 0u - static_cast<uint32_t>(!isMasked(p)); };
  if (coder.InUpperHalf(hi)) {
    // The same interval found from the top: each state's low end is hi less
    // the frequencies after it.
    uint32_t low = hi;
    for (const uint8_t* p = end - kStateSize; p >= first; p -= kStateSize) {
      const uint32_t frequency = p[1] & keepMask(p);
      low -= frequency;
      if (coder.AtOrAbove(low)) {
        take(p, low, frequency);
        return true;
      }
    }
  }
  uint32_t low = 0;
  for (const uint8_t* p = first; p != end; p += kStateSize) {
    const uint32_t keep = keepMask(p);
    const uint32_t frequency = p[1] & keep;
    // The encoder's test is by symbol, hence the mask test after it.
    if (coder.Hit(low + frequency, p[0]) && keep != 0) {
      take(p, low, frequency);
      return true;
    }
    low += frequency;
  }
  coder.Narrow(hi, total - hi, total);
  maskedLast = static_cast<uint8_t>(kRootSymbols - 1);
  std::memset(symbolMask, stamp, sizeof symbolMask);  // the rest were all unmasked
  estimator->sum = static_cast<uint16_t>(estimator->sum + total);
  foundState = kNone;
  return true;
}

// A shorter context after an escape: the symbols already rejected are left
// out, and the escape frequency comes from an adaptive estimator.
template <class Coder>
inline void CodeMasked(uint32_t c, Coder& coder) {
  uint32_t escape;
  EscapeEstimator* estimator = SelectEstimator(c, &escape);
  const uint32_t k = ctx::LastIndex(c);
  if (c == rootContext && k == kRootSymbols - 1 && CodeMaskedRoot(c, coder, estimator, escape)) return;
  const uint32_t wanted = k - maskedLast;  // the unmasked states of a consistent tree
  const uint8_t* const heap = ModelHeap::base;
  const uint8_t stamp = escapeStamp;
  const uint8_t* collected[kRootSymbols];
  uint32_t count = 0;
  uint32_t hi = 0;
  // Every state is stored and only an unmasked one advances the count, so
  // no branch depends on the mask.
  const uint8_t* p = heap + ctx::States(c);
  const uint8_t* const end = heap + st::At(ctx::States(c), k + 1);
  auto collect = [&](const uint8_t* state) {
    const uint32_t unmasked = symbolMask[state[0]] != stamp ? 1 : 0;
    collected[count] = state;
    hi += state[1] * unmasked;
    count += unmasked;
  };
  // Two states (one unit) per step; an odd last state on its own.
  if ((k & 1) == 0) {
    collect(p);
    p += kStateSize;
  }
  for (; p != end; p += 2 * kStateSize) {
    collect(p);
    collect(p + kStateSize);
  }
  // Only the first `wanted` unmasked states take part. A consistent tree has
  // exactly that many; fewer are left after an escape past the root.
  while (count > wanted) hi -= collected[--count][1];
  const uint32_t total = escape + hi;
  coder.Begin(total);
  auto take = [&](const uint8_t* q, uint32_t low, uint32_t frequency) {
    coder.Narrow(low, frequency, total);
    estimator->Adapt();
    Context::RewardMaskedPass(c, static_cast<uint32_t>(q - heap));
  };
  if (coder.InUpperHalf(hi)) {
    uint32_t low = hi;
    for (uint32_t i = count; i-- > 0;) {
      const uint32_t frequency = collected[i][1];
      low -= frequency;
      if (coder.AtOrAbove(low)) return take(collected[i], low, frequency);
    }
  }
  uint32_t low = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* q = collected[i];
    uint32_t frequency = q[1];
    if (coder.Hit(low + frequency, q[0])) return take(q, low, frequency);
    low += frequency;
  }
  coder.Narrow(hi, total - hi, total);
  maskedLast = static_cast<uint8_t>(k);
  for (uint32_t i = 0; i < count; ++i) symbolMask[collected[i][0]] = stamp;
  estimator->sum = static_cast<uint16_t>(estimator->sum + total);
  foundState = kNone;
}

// Codes count bytes; coder.Symbol(i) is the byte to encode (encoder) and
// coder.Put(i, byte) receives each coded byte (decoder). Returns the number
// of bytes coded: count, or fewer when an escape passed the root.
template <class Coder>
inline uint32_t CodeBytes(Coder& coder, uint32_t count) {
  uint32_t minContext = maxContext;
  for (uint32_t i = 0; i < count; ++i) {
    coder.Select(i);
    const int32_t fallBefore = orderFall;
    if (ctx::LastIndex(minContext) != 0) CodeFirst(minContext, coder);
    else CodeBinary(minContext, coder);
    while (foundState == kNone) {
      do {
        ++orderFall;
        minContext = ctx::Suffix(minContext);
        if (minContext == kNone) {
          // Only damaged data escapes past the root. The escapes of this
          // byte are taken back so that orderFall keeps matching the depth
          // of maxContext; the tree then stays one that correct data could
          // build, and the next block decodes within its bounds.
          orderFall = fallBefore;
          ++counters.rootEscapes;
          return i;
        }
      } while (ctx::LastIndex(minContext) == maskedLast);
      CodeMasked(minContext, coder);
    }
    coder.Put(i, st::Symbol(foundState));
    uint32_t successor = st::Successor(foundState);
    if (orderFall == 0 && IsContext(successor)) {
      maxContext = successor;
    } else {
      Learn(minContext);
      if (escapeStamp == 0) ClearMasks();
    }
    minContext = maxContext;
  }
  return count;
}

}  // namespace ContextModel
