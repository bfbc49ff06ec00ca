/*
 * Decodes mode-6 bytes from the entry of the byte before each one: a predicting entry costs one
 * hit-or-miss decision weighted by RepeatProbability, otherwise the byte is a uniform 8-bit
 * literal, and each path then updates that entry.
 */
#include "models/mode6_model.h"

#include "base/range_decoder.h"

// Indexed by count minus 3: count 3 gives 128/256, an even chance, and count 10 gives 253/256.
const uint8_t RepeatProbability[kMode6MaxCount - kMode6PredictingCount + 1] = {
    128, 130, 135, 142, 168, 198, 220, 253};

Mode6Model mode6Model;

void Mode6Model::Reset() {
  for (Mode6Entry& e : entry) {
    e.count = 0;
    e.predicted = 0;
  }
}

void Mode6Model::RecordUniform(Mode6Entry& e, uint8_t s) {
  if (s == e.predicted) {
    ++e.count;
  } else {
    e.predicted = s;
    e.count = 0;
  }
}

void Mode6Model::RecordHit(Mode6Entry& e) {
  // Capping at 10 keeps HitProbability's index within 0 .. 7.
  if (e.count < kMode6MaxCount) ++e.count;
}

void Mode6Model::RecordMiss(Mode6Entry& e, uint8_t s) {
  // The literal becomes the guess with count 0, even when it equals the old one.
  e.count = 0;
  e.predicted = s;
}

void Mode6Model::Decode(uint8_t* out, uint32_t count) {
  uint8_t prev = 0;
  for (uint32_t i = 0; i < count; ++i) {
    Mode6Entry& e = entry[prev];
    uint8_t s;
    if (!IsPredicting(e)) {
      // The value is kept to 16 bits, which only a damaged stream notices.
      uint32_t value = rangeDecoder.GetFreqShift(kMode6ProbabilityBits) & 0xFFFFu;
      rangeDecoder.Decode(value, 1);
      s = static_cast<uint8_t>(value);
      RecordUniform(e, s);
    } else {
      uint32_t p = HitProbability(e);
      uint32_t value = rangeDecoder.GetFreqShift(kMode6ProbabilityBits);
      if (value < p) {
        rangeDecoder.Decode(0, p);
        s = e.predicted;
        RecordHit(e);
      } else {
        // A miss takes the interval above p, and a uniform 8-bit literal follows.
        rangeDecoder.Decode(p, kMode6ProbabilityTotal - p);
        value = rangeDecoder.GetFreqShift(kMode6ProbabilityBits);
        rangeDecoder.Decode(value, 1);
        s = static_cast<uint8_t>(value);
        RecordMiss(e, s);
      }
    }
    out[i] = s;
    prev = s;
  }
}
