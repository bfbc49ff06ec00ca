// Making one allocation of the code under test fail: the allocations are
// counted from 1 and the one of the chosen number returns nullptr.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace allocation {

struct Counter {
  int failing = 0;  // the number of the allocation that fails; 0 for none
  int asked = 0;    // allocations asked for so far
};

inline Counter& State() {
  static Counter counter;
  return counter;
}

// From now on the allocation numbered `failing` fails.
inline void FailNumber(int failing) {
  State() = Counter{failing, 0};
  platform::SetAllocationHook([](size_t) { return ++State().asked != State().failing; });
}

// Back to the plain allocator; the number of allocations asked for since
// FailNumber.
inline int Restore() {
  platform::SetAllocationHook(nullptr);
  return State().asked;
}

}  // namespace allocation
