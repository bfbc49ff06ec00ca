// What the model does when its heap or its text area runs out: take back
// the half-done update of the current symbol, then restart, or prune the
// tree to three quarters of the heap (cut-off). Shared by both directions.
#include "models/context_model_state.h"

using namespace ContextModel;

namespace {

constexpr int32_t kKeepBinaryUpToOrder = 9;  // deeper binary contexts without a successor are freed
constexpr uint32_t kAgeingBase = 128;        // a context that kept the symbol is halved above 128 + 4 per symbol

// A context left with one state keeps it inline, its frequency cut to an
// eighth (rounded up from 11/8).
void TurnBinary(uint32_t c, uint32_t units) {
  uint32_t states = ctx::States(c);
  st::Copy t = st::Read(states);
  ctx::Flags(c) = static_cast<uint8_t>((ctx::Flags(c) & kFlagHighLastByte) + HighSymbolFlag(t.bytes[0]));
  if (units == 1) ModelHeap::ReleaseSingleUnit(states);
  else ModelHeap::ReleaseUnits(states, units);
  t.bytes[1] = static_cast<uint8_t>((t.bytes[1] + 11) >> 3);
  st::Write(ctx::InlineState(c), t);
}

void StartOver(int32_t method) {
  ++counters.restarts;
  Start(maxOrder, method);
  escapeStamp = 0;  // the decoding loop clears the masks after this step
}

}  // namespace

void ContextModel::Restore(uint32_t pc1, uint32_t minContext, uint32_t /*fSuccessor*/) {
  ModelHeap::textTop = 0;

  // Take the new symbol back out of the contexts that already received it.
  for (uint32_t pc = maxContext; pc != pc1 && pc != kNone; pc = ctx::Suffix(pc)) {
    uint8_t last = --ctx::LastIndex(pc);
    if (last == 0) TurnBinary(pc, 1);
    else Context::Compact(pc, (last + 3) / 2, 0);
  }
  // Age the contexts that kept it.
  for (uint32_t pc = pc1; pc != minContext && pc != kNone; pc = ctx::Suffix(pc)) {
    if (ctx::LastIndex(pc) == 0) {
      uint8_t& frequency = st::Frequency(ctx::InlineState(pc));
      frequency = static_cast<uint8_t>(frequency - (frequency >> 1));
    } else {
      ctx::SetFrequencySum(pc, ctx::FrequencySum(pc) + 4);
      if (ctx::FrequencySum(pc) > kAgeingBase + 4u * ctx::LastIndex(pc))
        Context::Compact(pc, (ctx::LastIndex(pc) + 2) / 2, 1);
    }
  }

  if (restoreMethod == 0) {
    StartOver(0);
    return;
  }
  if (ModelHeap::UsedBytes() < ModelHeap::size / 2) {
    StartOver(1);
    return;
  }
  ++counters.cutOffs;
  while (ctx::Suffix(maxContext) != kNone) maxContext = ctx::Suffix(maxContext);
  do {
    ++counters.pruneWalks;
    Context::Prune(maxContext, 0);
    uint32_t before = ModelHeap::unitsStart;
    ModelHeap::ExtendTextArea();
    if (ModelHeap::unitsStart != before) ++counters.textAreaGrowth;
  } while (ModelHeap::UsedBytes() > 3 * (ModelHeap::size / 4));
  ModelHeap::mergeCountdown = 0;
  orderFall = maxOrder;
}

uint32_t Context::Prune(uint32_t c, int32_t order) {
  if (ctx::LastIndex(c) == 0) {
    uint32_t s = ctx::InlineState(c);
    if (!IsContext(st::Successor(s))) {
      ModelHeap::ReleaseSingleUnit(c);
      return kNone;
    }
    if (order < maxOrder) st::SetSuccessor(s, Prune(st::Successor(s), order + 1));
    else st::SetSuccessor(s, kNone);
    if (st::Successor(s) == kNone && order > kKeepBinaryUpToOrder) {
      ModelHeap::ReleaseSingleUnit(c);
      return kNone;
    }
    return c;
  }

  const int32_t k = ctx::LastIndex(c);
  const uint32_t units = static_cast<uint32_t>(k + 2) / 2;
  const uint32_t states = ModelHeap::MoveBlockUp(ctx::States(c), units);
  ctx::SetStates(c, states);

  int32_t i = k;
  for (int32_t j = k; j >= 0; --j) {
    uint32_t p = st::At(states, j);
    if (!IsContext(st::Successor(p))) {
      st::SetSuccessor(p, kNone);
      st::Swap(p, st::At(states, i));
      --i;
    } else if (order < maxOrder) {
      st::SetSuccessor(p, Prune(st::Successor(p), order + 1));
    } else {
      st::SetSuccessor(p, kNone);
    }
  }
  if (i == k || order == 0) return c;

  ctx::LastIndex(c) = static_cast<uint8_t>(i);
  if (i < 0) {
    ModelHeap::ReleaseUnits(states, units);
    ModelHeap::ReleaseSingleUnit(c);
    return kNone;
  }
  if (i == 0) {
    st::Copy t = st::Read(states);
    ctx::Flags(c) = static_cast<uint8_t>((ctx::Flags(c) & kFlagHighLastByte) + HighSymbolFlag(t.bytes[0]));
    ModelHeap::ReleaseUnits(states, units);
    t.bytes[1] = static_cast<uint8_t>((t.bytes[1] + 11) >> 3);
    st::Write(ctx::InlineState(c), t);
    return c;
  }
  Context::Compact(c, units, ctx::FrequencySum(c) > 16u * static_cast<uint32_t>(i) ? 1 : 0);
  return c;
}

void Context::Compact(uint32_t c, uint32_t oldUnits, uint32_t halve) {
  const uint32_t last = ctx::LastIndex(c);
  const uint32_t states = ModelHeap::ShrinkBlock(ctx::States(c), oldUnits, (last + 2) / 2);
  ctx::SetStates(c, states);
  uint8_t flags = static_cast<uint8_t>((ctx::Flags(c) & (kFlagHighLastByte + kFlagHalved * halve)) +
                                       HighSymbolFlag(st::Symbol(states)));
  int32_t escape = ctx::FrequencySum(c) - st::Frequency(states);
  uint32_t sum = st::Frequency(states) = static_cast<uint8_t>((st::Frequency(states) + halve) >> halve);
  for (uint32_t j = 1; j <= last; ++j) {
    uint32_t s = st::At(states, j);
    escape -= st::Frequency(s);
    st::Frequency(s) = static_cast<uint8_t>((st::Frequency(s) + halve) >> halve);
    sum += st::Frequency(s);
    flags |= HighSymbolFlag(st::Symbol(s));
  }
  ctx::Flags(c) = flags;
  sum += static_cast<uint32_t>((escape + static_cast<int32_t>(halve)) >> halve);
  ctx::SetFrequencySum(c, sum);
  if (c == rootContext) MirrorRoot();  // never met: the root is not compacted
}
