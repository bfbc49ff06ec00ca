#include "models/order0_coder.h"

#include "base/range_decoder.h"

Order0Coder order0Coder;

void Order0Coder::Reset() {
  for (unsigned s = 0; s < kOrder0Symbols; ++s) frequency[s] = kOrder0InitialCount;
  Recount();
}

void Order0Coder::Recount() {
  uint32_t sum = 0;
  for (unsigned group = 0; group < kOrder0Groups; ++group) {
    uint32_t groupTotal = 0;
    for (unsigned k = 0; k < (1u << kOrder0GroupBits); ++k) groupTotal += frequency[(group << kOrder0GroupBits) + k];
    groupSum[group] = static_cast<uint16_t>(groupTotal);
    sum += groupTotal;
  }
  frequencySum = static_cast<uint16_t>(sum);
}

uint32_t Order0Coder::NextIncrement(Order0Run& state, uint8_t s) {
  if (s != state.last) {
    state.last = s;
    state.run = 0;
    return kOrder0BaseIncrement;
  }
  ++state.run;
  if (state.run < kOrder0ShortRun) return kOrder0BaseIncrement;
  if (state.run <= kOrder0LongRun) return state.run;
  return kOrder0LongRunIncrement;
}

void Order0Coder::Update(Order0Run& state, uint8_t s) {
  uint32_t increment = NextIncrement(state, s);
  frequency[s] = static_cast<uint16_t>(frequency[s] + increment);
  if (frequencySum + increment > kOrder0SumLimit) {
    for (unsigned k = 0; k < kOrder0Symbols; ++k) frequency[k] = static_cast<uint16_t>((frequency[k] + 1) >> 1);
    Recount();
  } else {
    frequencySum = static_cast<uint16_t>(frequencySum + increment);
    groupSum[s >> kOrder0GroupBits] = static_cast<uint16_t>(groupSum[s >> kOrder0GroupBits] + increment);
  }
}

uint32_t Order0Coder::CumulativeFrequency(uint8_t s) const {
  uint32_t cumulative = 0;
  unsigned group = s >> kOrder0GroupBits;
  for (unsigned g = 0; g < group; ++g) cumulative += groupSum[g];
  for (unsigned k = group << kOrder0GroupBits; k < s; ++k) cumulative += frequency[k];
  return cumulative;
}

void Order0Coder::Decode(uint8_t* out, uint32_t count) {
  Order0Run state;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t value = rangeDecoder.GetFreq(frequencySum) & 0xFFFFu;
    // A damaged stream may give a value at or above the sum; the search then
    // runs on around the table until its running sum passes the value. Whole
    // turns are taken in one step: each adds exactly frequencySum, and every
    // count is at least 1, so the symbol and interval are the same as the
    // byte-by-byte walk's, at the cost of one search.
    uint32_t turns = 0;
    if (value >= frequencySum) {
      turns = value / frequencySum;
      value -= turns * frequencySum;
    }
    // The first byte whose interval ends above the value: first its group
    // of 16, then the byte within it. value < frequencySum, so both stay in
    // their tables.
    unsigned group = 0;
    uint32_t high = groupSum[0];
    while (high <= value) high += groupSum[++group];
    high -= groupSum[group];
    unsigned s = group << kOrder0GroupBits;
    high += frequency[s];
    while (high <= value) high += frequency[++s];
    rangeDecoder.Decode(turns * frequencySum + high - frequency[s], frequency[s]);
    uint8_t symbol = static_cast<uint8_t>(s);
    Update(state, symbol);
    out[i] = symbol;
  }
}
