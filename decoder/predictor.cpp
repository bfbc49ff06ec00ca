/*
 * Reverses a block's adaptive linear prediction in place. UndoPredictor walks the bytes from a
 * zero state and forms each output as Predict() minus the stored byte, modulo 256. It then hands
 * both bytes to Update, which adds seven error sums and, every 32 bytes, moves one weight a step
 * towards the smallest sum. Predict has to run before Update for each byte, because Update shifts
 * the differences that the prediction reads.
 */
#include "decoder/predictor.h"

namespace {

// Weights move one step per this many bytes.
constexpr uint32_t kAdaptPeriodMask = 31;
// The decrement test lets a weight step down from -16, so weights reach -17; the increment stops
// at 16.
constexpr int32_t kWeightMin = -16;  // a decrement is allowed down from here
constexpr int32_t kWeightMax = 16;   // an increment only below here

int32_t Abs(int32_t x) { return x < 0 ? -x : x; }

}  // namespace

uint8_t PredictorState::Predict() const {
  int32_t dd = D1 - D1p;
  // Unsigned wrap keeps the low bits right, so after the shift the byte is prev + floor((K1*D1 +
  // K2*dd + K3*DDp) / 8), modulo 256; with all weights 0 it is prev.
  uint32_t p = uint32_t(K1) * uint32_t(D1) + uint32_t(K2) * uint32_t(dd) +
               uint32_t(K3) * uint32_t(DDp) + 8u * prev;
  return uint8_t(p >> 3);
}

void PredictorState::Update(uint8_t stored, uint8_t output) {
  int32_t dd = D1 - D1p;
  // The residual is read as signed and scaled by 8 to match the weighted terms; E0 holds the
  // residual alone, the other pairs hold it with one term subtracted or added.
  int32_t e = 8 * int32_t(int8_t(stored));
  E[0] += Abs(e);
  E[1] += Abs(e - D1);
  E[2] += Abs(e + D1);
  E[3] += Abs(e - dd);
  E[4] += Abs(e + dd);
  E[5] += Abs(e - DDp);
  E[6] += Abs(e + DDp);

  // True at index 0, 32, 64 and so on. A strict less-than lets ties keep the lower sum, and a win
  // by E0 changes no weight.
  if ((index & kAdaptPeriodMask) == 0) {
    unsigned best = 0;
    for (unsigned s = 1; s < 7; ++s) {
      if (E[s] < E[best]) best = s;
    }
    switch (best) {
      case 1: if (K1 >= kWeightMin) --K1; break;
      case 2: if (K1 < kWeightMax) ++K1; break;
      case 3: if (K2 >= kWeightMin) --K2; break;
      case 4: if (K2 < kWeightMax) ++K2; break;
      case 5: if (K3 >= kWeightMin) --K3; break;
      case 6: if (K3 < kWeightMax) ++K3; break;
      default: break;
    }
    for (uint32_t& sum : E) sum = 0;
  }

  DDp = dd;
  D1p = D1;
  D1 = int8_t(uint8_t(output - prev));
  prev = output;
  ++index;
}

void UndoPredictor(uint8_t* data, uint32_t length) {
  PredictorState state;
  for (uint32_t i = 0; i < length; ++i) {
    uint8_t stored = data[i];
    data[i] = uint8_t(state.Predict() - stored);
    state.Update(stored, data[i]);
  }
}
