/*
 * Codes each byte with the Mode6Model entry chosen by the byte before it. An entry that is not
 * predicting gets the byte as a uniform slot; a predicting one gets a hit or miss interval first,
 * and the byte follows only on a miss.
 */
#include "tools/encoder/mode6_encoder.h"

void Mode6Encode(RangeEncoder& encoder, Mode6Model& model, const uint8_t* block, uint32_t length) {
  uint8_t prev = 0;
  for (uint32_t i = 0; i < length; ++i) {
    Mode6Entry& e = model.entry[prev];
    uint8_t s = block[i];
    if (!Mode6Model::IsPredicting(e)) {
      encoder.EncodeShift(s, 1, kMode6ProbabilityBits);
      Mode6Model::RecordUniform(e, s);
    } else {
      uint32_t p = Mode6Model::HitProbability(e);
      if (s == e.predicted) {
        // A hit takes [0, p) of the total, and a miss takes the remainder [p, total).
        encoder.EncodeShift(0, p, kMode6ProbabilityBits);
        Mode6Model::RecordHit(e);
      } else {
        encoder.EncodeShift(p, kMode6ProbabilityTotal - p, kMode6ProbabilityBits);
        // After a miss, the actual byte follows as one uniform slot.
        encoder.EncodeShift(s, 1, kMode6ProbabilityBits);
        Mode6Model::RecordMiss(e, s);
      }
    }
    prev = s;
  }
}
