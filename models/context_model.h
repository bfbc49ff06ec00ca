// The PPM context model: the per-member entry points that the stream framing
// and the encoder use. The model is one instance for the process; it is
// started by Init for a member and carries its state from block to block and
// chunk to chunk until Release. See docs/context-model.md.
#pragma once

#include <cstdint>

#include "models/model_counters.h"

namespace ContextModel {

// Obtains memoryMiB MiB of model memory and starts the model with the given
// maximum order (2 .. 16) and restoration method (cutOff: prune the tree
// when memory runs out, else restart). A heap that cannot be obtained is
// fatal ("Memory allocation error!", the archive is deleted); an order below
// 2 or 0 MiB cannot run a model and is fatal too ("Header damage
// encountered!").
void Init(uint8_t order, uint8_t memoryMiB, bool cutOff);

// As Init with the memory size in bytes (4,096 up; rounded down to a
// multiple of 4), so tests can exhaust the model many times on small inputs.
void InitWithHeapBytes(uint8_t order, uint32_t heapBytes, bool cutOff);

// Gives the model memory back. Called when a member or group is done.
void Release();

// Decodes count bytes into out[0 .. count) with rangeDecoder
// (base/range_decoder.h). A damaged stream gives wrong bytes, or ends the
// block early and leaves the rest of out as it was; it never reads or writes
// outside the heap and out.
void DecodeBytes(uint8_t* out, uint32_t count);

}  // namespace ContextModel
