// The context tree: how it grows after every decoded (or encoded) symbol.
// Shared by both directions.
#include <algorithm>
#include <cstring>

#include "models/context_model_state.h"

namespace ContextModel {

namespace {

// The longest chain of states one growth step can collect.
constexpr int kMaxChain = kMaxOrderLimit + 1;

// How the symbol just coded is strengthened in the shorter contexts.
constexpr uint32_t kInheritFrequencyBelow = 31;  // a found state this frequent teaches its suffix nothing
constexpr uint32_t kSuffixFrequencyCap = 115;    // a suffix state stops growing here
constexpr uint32_t kSuffixReward = 2;            // ... and otherwise gains this much
constexpr uint32_t kBinarySuffixCap = 32;        // a binary suffix's state gains 1 below this
constexpr uint32_t kSuccessorReward = 1;         // a state on the way to new successors gains this
constexpr uint32_t kBinaryUnderBinaryCap = 24;   // ... a binary one only under a binary suffix, below this

// A binary context that gains a second symbol keeps its old one at twice
// its frequency, or at this value from this frequency on.
constexpr uint32_t kDoubleFrequencyBelow = 30;
constexpr uint32_t kPromotedFrequency = 120;

// Adds reward to a state of a context with two or more symbols and to its
// sum, unless the state has reached the cap.
inline void RewardSuffixState(uint32_t pc, uint32_t p, uint32_t reward) {
  if (st::Frequency(p) < kSuffixFrequencyCap) {
    AddFrequency(pc, p, reward);
    ctx::SetFrequencySum(pc, ctx::FrequencySum(pc) + reward);
  }
}

// Strengthens the symbol in pc, a suffix of the context where it was coded,
// and returns its state there. With moveForward (the learning step itself)
// the state first passes its predecessor if it is at least as frequent.
inline uint32_t StrengthenInSuffix(uint32_t pc, uint8_t symbol, bool moveForward) {
  if (ctx::LastIndex(pc) == 0) {
    uint32_t p = ctx::InlineState(pc);
    if (st::Frequency(p) < kBinarySuffixCap) ++st::Frequency(p);
    return p;
  }
  uint32_t p = FindState(pc, symbol);
  if (moveForward && p != ctx::States(pc) && st::Frequency(p) >= st::Frequency(p - kStateSize)) {
    st::Swap(p, p - kStateSize);
    p -= kStateSize;
  }
  RewardSuffixState(pc, p, kSuffixReward);
  return p;
}

}  // namespace

uint32_t MakeSuccessors(bool skip, uint32_t p, uint32_t pc) {
  const uint32_t upBranch = st::Successor(foundState);
  const uint8_t sym = st::Symbol(foundState);
  uint32_t chain[kMaxChain];
  int chainLength = 0;

  bool climb = true;  // go on to the suffix (steps 2 and 3)
  if (!skip) {
    chain[chainLength++] = foundState;
    if (ctx::Suffix(pc) == kNone) climb = false;
  }
  if (climb) {
    bool haveState = p != kNone;
    for (;;) {
      pc = ctx::Suffix(pc);
      if (!haveState) {
        if (ctx::LastIndex(pc) != 0) {
          p = FindState(pc, sym);
          RewardSuffixState(pc, p, kSuccessorReward);
        } else {
          p = ctx::InlineState(pc);
          if (ctx::LastIndex(ctx::Suffix(pc)) == 0 && st::Frequency(p) < kBinaryUnderBinaryCap) ++st::Frequency(p);
        }
      }
      haveState = false;
      if (st::Successor(p) != upBranch) {
        pc = st::Successor(p);
        // A consistent tree has a real context here; anything else is
        // treated like exhausted memory, and the model is restored.
        if (!IsContext(pc)) return kNone;
        break;
      }
      if (chainLength == kMaxChain) return kNone;  // deeper than any order: see above
      chain[chainLength++] = p;
      if (ctx::Suffix(pc) == kNone) break;
    }
  }
  if (chainLength == 0) return pc;

  // The template of the new binary contexts.
  const uint8_t s1 = ModelHeap::base[upBranch];
  uint8_t flags = static_cast<uint8_t>((sym >= kHighSymbolFrom ? kFlagHighLastByte : 0) | HighSymbolFlag(s1));
  uint32_t frequency;
  if (ctx::LastIndex(pc) != 0) {
    uint32_t q = FindState(pc, s1);
    uint32_t cf = st::Frequency(q) - 1u;
    uint32_t s0 = ctx::FrequencySum(pc) - ctx::LastIndex(pc) - cf;
    if (2 * cf <= s0) frequency = 1 + (5 * cf > s0 ? 1 : 0);
    else frequency = 1 + (cf + 2 * s0 - 3) / std::max(s0, 1u);  // s0 is never 0 here in a consistent tree
  } else {
    frequency = st::Frequency(ctx::InlineState(pc));
  }

  while (chainLength > 0) {
    uint32_t c = ModelHeap::TakeContextUnit();
    if (c == kNone) return kNone;
    ctx::LastIndex(c) = 0;
    ctx::Flags(c) = flags;
    uint32_t s = ctx::InlineState(c);
    st::Symbol(s) = s1;
    st::Frequency(s) = static_cast<uint8_t>(frequency);
    st::SetSuccessor(s, upBranch + 1);
    ctx::SetSuffix(c, pc);
    st::SetSuccessor(chain[--chainLength], c);
    pc = c;
  }
  return pc;
}

uint32_t LinkRawSuccessors(uint32_t p, uint32_t pc) {
  const uint32_t upBranch = ModelHeap::textTop;
  const uint8_t sym = st::Symbol(foundState);
  st::SetSuccessor(foundState, upBranch);
  ++orderFall;
  const uint32_t pc1 = pc;

  bool haveState = p != kNone;
  if (haveState) pc = ctx::Suffix(pc);
  for (;;) {
    if (!haveState) {
      if (ctx::Suffix(pc) == kNone) return pc;
      pc = ctx::Suffix(pc);
      p = StrengthenInSuffix(pc, sym, false);
    }
    haveState = false;
    if (st::Successor(p) != kNone) break;
    st::SetSuccessor(p, upBranch);
    ++orderFall;
  }

  if (st::Successor(p) <= upBranch) {
    uint32_t saved = foundState;
    foundState = p;
    st::SetSuccessor(p, MakeSuccessors(false, kNone, pc));
    foundState = saved;
  }
  if (orderFall == 1 && pc1 == maxContext) {
    st::SetSuccessor(foundState, st::Successor(p));
    --ModelHeap::textTop;
  }
  return st::Successor(p);
}

namespace {

// The second half of learning: the contexts from maxContext down to (not
// including) minContext escaped, so each receives the symbol as a new state
// whose frequency is guessed from fFreq and the contexts' sums; its
// successor is `successor`. False when memory ran out (the model has been
// restored then).
bool AddToEscapedContexts(uint32_t minContext, uint8_t fSymbol, uint32_t fFreq, uint32_t successor,
                          uint32_t fSuccessor) {
  const uint32_t ns = ctx::LastIndex(minContext);
  const uint32_t s0 = static_cast<uint32_t>(ctx::FrequencySum(minContext)) - ns - fFreq;
  const uint8_t flag = HighSymbolFlag(fSymbol);

  for (uint32_t pc1 = maxContext; pc1 != minContext && pc1 != kNone; pc1 = ctx::Suffix(pc1)) {
    uint32_t ns1 = ctx::LastIndex(pc1);
    uint32_t sum;
    if (ns1 != 0) {
      if (ns1 & 1) {
        uint32_t grown = ModelHeap::GrowBlock(ctx::States(pc1), (ns1 + 1) / 2);
        if (grown == kNone) {
          Restore(pc1, minContext, fSuccessor);
          return false;
        }
        ctx::SetStates(pc1, grown);
      }
      sum = ctx::FrequencySum(pc1) + (3 * ns1 + 1 < ns ? 1 : 0);
    } else {
      uint32_t a = ModelHeap::TakeUnits(1);
      if (a == kNone) {
        Restore(pc1, minContext, fSuccessor);
        return false;
      }
      st::Write(a, st::Read(ctx::InlineState(pc1)));
      ctx::SetStates(pc1, a);
      uint32_t f = st::Frequency(a);
      st::Frequency(a) = static_cast<uint8_t>(f < kDoubleFrequencyBelow ? 2 * f : kPromotedFrequency);
      sum = st::Frequency(a) + initialEscape + (ns > 2 ? 1 : 0);
    }

    uint32_t cf = 2 * fFreq * (sum + 6);
    uint32_t sf = s0 + sum;
    if (cf < 6 * sf) {
      cf = 1 + (cf > sf ? 1 : 0) + (cf >= 4 * sf ? 1 : 0);
      ctx::SetFrequencySum(pc1, sum + 4);
    } else {
      cf = 4 + (cf > 9 * sf ? 1 : 0) + (cf > 12 * sf ? 1 : 0) + (cf > 15 * sf ? 1 : 0);
      ctx::SetFrequencySum(pc1, sum + cf);
    }
    uint32_t last = ++ctx::LastIndex(pc1);
    uint32_t s = st::At(ctx::States(pc1), last);
    st::Symbol(s) = fSymbol;
    st::Frequency(s) = static_cast<uint8_t>(cf);
    st::SetSuccessor(s, successor);
    ctx::Flags(pc1) |= flag;
  }
  return true;
}

}  // namespace

// The first half of learning: strengthen the symbol in the suffix of the
// context where it was found and give its state a real successor (or a raw
// one in the text area); the second half adds it to the contexts that
// escaped. Whenever memory runs out the model is restored and learning ends.
void Learn(uint32_t minContext) {
  const uint32_t fs = foundState;
  const uint8_t fSymbol = st::Symbol(fs);
  const uint32_t fFreq = st::Frequency(fs);
  uint32_t fSuccessor = st::Successor(fs);

  uint32_t p = kNone;
  uint32_t pc = ctx::Suffix(minContext);
  if (fFreq < kInheritFrequencyBelow && pc != kNone) p = StrengthenInSuffix(pc, fSymbol, true);

  if (orderFall == 0 && fSuccessor != kNone) {
    uint32_t s = MakeSuccessors(true, p, minContext);
    st::SetSuccessor(fs, s);
    if (s == kNone) {
      Restore(maxContext, minContext, fSuccessor);
      return;
    }
    maxContext = s;
    return;
  }

  ModelHeap::base[ModelHeap::textTop++] = fSymbol;
  uint32_t successor = ModelHeap::textTop;
  if (ModelHeap::textTop >= ModelHeap::unitsStart) {
    Restore(maxContext, minContext, fSuccessor);
    return;
  }

  if (fSuccessor == kNone) {
    fSuccessor = LinkRawSuccessors(p, minContext);
  } else if (fSuccessor < ModelHeap::unitsStart) {
    fSuccessor = MakeSuccessors(false, p, minContext);
  }
  if (fSuccessor == kNone) {
    Restore(maxContext, minContext, kNone);
    return;
  }

  if (--orderFall == 0) {
    successor = fSuccessor;
    if (maxContext != minContext) --ModelHeap::textTop;
  }

  if (AddToEscapedContexts(minContext, fSymbol, fFreq, successor, fSuccessor)) maxContext = fSuccessor;
}

}  // namespace ContextModel
