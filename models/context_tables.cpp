// The fixed tables of the context model, built at compile time.
#include "models/context_model_state.h"

namespace {

struct FreqClassTable {
  uint8_t v[260];
};

// Entries 0 .. 4 hold 0 .. 4; from entry 5 on, value v occurs v - 4 times.
constexpr FreqClassTable MakeFreqClass() {
  FreqClassTable t{};
  int i = 0;
  for (; i < 5; ++i) t.v[i] = static_cast<uint8_t>(i);
  for (int value = 5; i < 260; ++value)
    for (int n = 0; n < value - 4 && i < 260; ++n) t.v[i++] = static_cast<uint8_t>(value);
  return t;
}

struct SuffixSizeTable {
  uint8_t v[256];
};

constexpr SuffixSizeTable MakeSuffixSizeIndex() {
  SuffixSizeTable t{};
  t.v[0] = 0;
  t.v[1] = 2;
  for (int i = 2; i <= 10; ++i) t.v[i] = 4;
  for (int i = 11; i < 256; ++i) t.v[i] = 6;
  return t;
}

constexpr FreqClassTable kFreqClass = MakeFreqClass();
constexpr SuffixSizeTable kSuffixSizeIndex = MakeSuffixSizeIndex();

}  // namespace


// Plain arrays for the hot paths; filled from the constexpr builders.
const uint8_t FreqClass[260] = {
#define F(i) kFreqClass.v[i]
#define F10(i) F(i), F(i + 1), F(i + 2), F(i + 3), F(i + 4), F(i + 5), F(i + 6), F(i + 7), F(i + 8), F(i + 9)
    F10(0),   F10(10),  F10(20),  F10(30),  F10(40),  F10(50),  F10(60),  F10(70),  F10(80),
    F10(90),  F10(100), F10(110), F10(120), F10(130), F10(140), F10(150), F10(160), F10(170),
    F10(180), F10(190), F10(200), F10(210), F10(220), F10(230), F10(240), F10(250)};
#undef F
#undef F10

const uint8_t SuffixSizeIndex[256] = {
#define S(i) kSuffixSizeIndex.v[i]
#define S16(i)                                                                                          \
  S(i), S(i + 1), S(i + 2), S(i + 3), S(i + 4), S(i + 5), S(i + 6), S(i + 7), S(i + 8), S(i + 9), S(i + 10), \
      S(i + 11), S(i + 12), S(i + 13), S(i + 14), S(i + 15)
    S16(0),   S16(16),  S16(32),  S16(48),  S16(64),  S16(80),  S16(96),  S16(112),
    S16(128), S16(144), S16(160), S16(176), S16(192), S16(208), S16(224), S16(240)};
#undef S
#undef S16

// initialEscape of a binary context that missed, by the top four bits of its
// new probability.
const uint8_t EscapeSeed[16] = {25, 14, 9, 7, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2};

// Escape shares that seed the binary probabilities, one per column of eight.
const uint16_t InitialBinaryEscape[8] = {0x3CDD, 0x1F3F, 0x59BF, 0x48F3, 0x64A1, 0x5ABC, 0x6632, 0x6051};
