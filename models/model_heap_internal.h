// The heap's inner steps, for its tests (tests/models/model_heap_test.cpp);
// the models use the operations of models/model_heap.h.
#pragma once

#include <cstdint>

namespace ModelHeap {

// Takes a block of size class `sizeClass` when its list is empty and the
// free space gives none: once the merge countdown has run out, merges the
// free blocks and tries the class again; then splits the first larger free
// block (its tail goes back through ReturnTail); then takes the units just
// below the units area when the text area leaves room. kNone otherwise.
uint32_t TakeUnitsSlow(uint32_t sizeClass);

// A block of class `fromClass` keeps the units of class `toClass`; the rest
// goes back to the free lists (as one block, or two when no class fits it
// exactly).
void ReturnTail(uint32_t block, uint32_t fromClass, uint32_t toClass);

}  // namespace ModelHeap
