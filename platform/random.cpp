// The runtime's linear congruential generator, one state per thread, as the
// Windows C runtime keeps it. Implemented here so both builds order rows with
// equal keys the same way.
#include "platform/platform.h"

namespace platform {

namespace {
// Multiplier and increment of the runtime's rand().
constexpr uint32_t kRandomMultiplier = 214013;
constexpr uint32_t kRandomIncrement = 2531011;

thread_local uint32_t randomState = 1;
}  // namespace

int Random() {
  randomState = randomState * kRandomMultiplier + kRandomIncrement;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void SeedRandom(uint32_t state) { randomState = state; }

}  // namespace platform
