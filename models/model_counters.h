// The context model's counters of its rare paths.
#pragma once

#include <cstdint>

namespace ContextModel {

// How often the rare paths were taken since the process started; tests check
// that small heaps really exercise them.
struct Counters {
  uint32_t restarts;        // model started over (restart method, or cut-off on a half-empty heap)
  uint32_t cutOffs;         // tree pruned to three quarters of the heap
  uint32_t pruneWalks;      // Prune passes over the whole tree
  uint32_t textAreaGrowth;  // ExtendTextArea calls that moved unitsStart up
  uint32_t rootEscapes;     // blocks ended by an escape past the root
  uint32_t stampWraps;      // escapeStamp wrapped from 255 to 0 after a masked-pass hit
};
extern Counters counters;

}  // namespace ContextModel
