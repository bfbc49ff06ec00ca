// The sums of the masked root symbols against a plain count, for stamps
// that mark none, some, all and scattered symbols and the largest
// frequencies.
#include <gtest/gtest.h>

#include "models/root_mask_scan.h"

using namespace ContextModel;

namespace {

// Each case fills the 256-entry mask and frequency tables from these two functions, and a symbol
// counts only when its mask byte equals the stamp exactly.
struct MaskCase {
  const char* name;
  uint8_t stamp;
  uint8_t (*mask)(uint32_t symbol);
  uint8_t (*frequency)(uint32_t symbol);
};

// Stamp 7 against masks of 6 matches nothing, so both sums are zero; matching all 256 symbols at
// frequency 255 gives 65280, more than 8 bits can hold; stamp zero matches symbols 0 to 99.
const MaskCase kCases[] = {
    {"none", 7, [](uint32_t) -> uint8_t { return 6; }, [](uint32_t s) -> uint8_t { return s & 0x7F; }},
    {"all at the largest frequency", 1, [](uint32_t) -> uint8_t { return 1; }, [](uint32_t) -> uint8_t { return 255; }},
    {"every third", 200, [](uint32_t s) -> uint8_t { return s % 3 == 0 ? 200 : 199; },
     [](uint32_t s) -> uint8_t { return static_cast<uint8_t>(s * 37); }},
    {"last of each sixteen", 255, [](uint32_t s) -> uint8_t { return (s & 15) == 15 ? 255 : 0; },
     [](uint32_t) -> uint8_t { return 250; }},
    {"stamp zero", 0, [](uint32_t s) -> uint8_t { return s < 100 ? 0 : 3; }, [](uint32_t s) -> uint8_t { return s & 1; }},
};

TEST(RootMaskScan, MatchesPlainCount) {
  for (const MaskCase& c : kCases) {
    uint8_t masks[256];
    uint8_t frequencies[256];
    uint32_t count = 0;
    uint32_t frequency = 0;
    // The reference sums come from a plain pass over all 256 symbols, with the same equality test
    // the scan is expected to apply.
    for (uint32_t s = 0; s < 256; ++s) {
      masks[s] = c.mask(s);
      frequencies[s] = c.frequency(s);
      if (masks[s] == c.stamp) {
        ++count;
        frequency += frequencies[s];
      }
    }
    // Both the count and the frequency total must agree with the loop above, and the case name is
    // printed on a mismatch.
    const MaskedRootSums sums = SumMaskedRootSymbols(masks, frequencies, c.stamp);
    EXPECT_EQ(sums.count, count) << c.name;
    EXPECT_EQ(sums.frequency, frequency) << c.name;
  }
}

}  // namespace
