#include "tools/encoder/context_model_encoder.h"

#include "models/symbol_coding.h"
#include "tools/encoder/encoder_check.h"

namespace {

// The encoding side of a coding step: the byte is known; the model's
// intervals are handed to the range encoder.
struct Encoding {
  RangeEncoder& encoder;
  const uint8_t* data;
  uint8_t symbol;

  void Select(uint32_t i) { symbol = data[i]; }
  void Put(uint32_t, uint8_t coded) { EncoderCheck(coded == symbol, "context model coded another byte"); }

  bool BinaryHit(uint32_t, uint8_t candidate) const { return candidate == symbol; }
  void NarrowShift(uint32_t low, uint32_t freq) { encoder.EncodeShift(low, freq, kProbabilityBits); }

  void Begin(uint32_t total) {
    EncoderCheck(total != 0 && total <= kRangeBottom, "context model total out of range");
  }
  bool Hit(uint32_t, uint8_t candidate) const { return candidate == symbol; }
  bool InUpperHalf(uint32_t) const { return false; }
  bool AtOrAbove(uint32_t) const { return false; }  // never asked: InUpperHalf is false
  void Narrow(uint32_t low, uint32_t freq, uint32_t total) { encoder.Encode(low, freq, total); }
};

}  // namespace

void ContextModelEncodeBytes(RangeEncoder& encoder, const uint8_t* data, uint32_t count) {
  Encoding encoding{encoder, data, 0};
  uint32_t coded = ContextModel::CodeBytes(encoding, count);
  EncoderCheck(coded == count, "context model escaped past the root");
}
