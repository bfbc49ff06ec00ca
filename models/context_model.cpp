// The context model's entry points and its decoding direction.
#include "models/context_model.h"

#include "base/fatal_error.h"
#include "base/range_decoder.h"
#include "models/symbol_coding.h"

namespace {

constexpr uint32_t kMinHeapBytes = 4096;  // room for the root and its 256 states, with some to spare
constexpr int32_t kRestartMethod = 0;
constexpr int32_t kCutOffMethod = 1;

// The decoding side of a coding step: the range decoder picks the symbol.
// It works on its own copy of the range decoder, which the compiler can keep
// in registers for the whole block; DecodeBytes writes it back at the end.
struct Decoding {
  uint8_t* out;
  RangeDecoder coder;
  uint32_t value;

  void Select(uint32_t) {}
  void Put(uint32_t i, uint8_t symbol) { out[i] = symbol; }

  bool BinaryHit(uint32_t probability, uint8_t) { return coder.GetFreqShift(kProbabilityBits) < probability; }
  void NarrowShift(uint32_t low, uint32_t freq) { coder.Decode(low, freq); }

  void Begin(uint32_t total) {
    // The range is at least 2^15 between symbols; a correct model never
    // asks for more (or for nothing), so such a total means damage, and it
    // must not become a division by zero.
    if (total == 0 || total > coder.range) ReportFatalError(kErrorHeaderDamage);
    value = coder.GetFreq(total);
  }
  bool Hit(uint32_t high, uint8_t) const { return value < high; }
  bool InUpperHalf(uint32_t hi) const { return value < hi && value >= hi / 2; }
  bool AtOrAbove(uint32_t low) const { return value >= low; }
  void Narrow(uint32_t low, uint32_t freq, uint32_t) { coder.Decode(low, freq); }
};

void StartModel(uint8_t order, bool cutOff) {
  if (order < 2 || order > kMaxOrderLimit || ModelHeap::size < kMinHeapBytes)
    ReportFatalError(kErrorHeaderDamage);
  ContextModel::Start(order, cutOff ? kCutOffMethod : kRestartMethod);
}

}  // namespace

namespace ContextModel {

void Init(uint8_t order, uint8_t memoryMiB, bool cutOff) {
  if (!ModelHeap::Open(memoryMiB)) ReportFatalErrorAndDeleteArchive(kErrorMemory, 0);
  StartModel(order, cutOff);
}

void InitWithHeapBytes(uint8_t order, uint32_t heapBytes, bool cutOff) {
  if (!ModelHeap::OpenBytes(heapBytes & ~3u)) ReportFatalErrorAndDeleteArchive(kErrorMemory, 0);
  StartModel(order, cutOff);
}

void Release() { ModelHeap::Close(); }

void DecodeBytes(uint8_t* out, uint32_t count) {
  if (ModelHeap::size == 0) ReportFatalError(kErrorHeaderDamage);  // no model was started
  Decoding decoding{out, rangeDecoder, 0};
  CodeBytes(decoding, count);
  rangeDecoder = decoding.coder;
}

}  // namespace ContextModel
