// The rows of the last search, in display order: row r of the result list
// shows residential record (or organisation entry, per directoryKind)
// resultRows.rows[r]. The worker stores each index before the item showing
// it exists; orderings only exchange slots, so every slot below the count
// always holds a valid index.
#pragma once

#include <cstdint>

constexpr int kResultCapacity = 32768;  // the largest directory

struct ResultRows {
  uint16_t rows[kResultCapacity];
  uint16_t count;
};

extern ResultRows resultRows;
