// The order-0 coder's encoding side (block modes 4 and 5). It drives the very
// state and update of models/order0_coder.h; the builder keeps one
// Order0Coder per member, reset with the member like the decoder's, and may
// copy it to try a block and throw the trial away.
#pragma once

#include <cstdint>

#include "models/order0_coder.h"
#include "tools/encoder/range_encoder.h"

// Codes symbols[0 .. count - 1] as one block's run of symbols (the run state
// starts afresh, as in Order0Coder::Decode), adapting `coder`.
void Order0Encode(RangeEncoder& encoder, Order0Coder& coder, const uint8_t* symbols, uint32_t count);

// A whole mode-4 block of `length` bytes: the order-2 block sort, then its
// length sorted bytes and two seeds as length + 2 symbols.
void EncodeSortedBlock(RangeEncoder& encoder, Order0Coder& coder, const uint8_t* block, uint32_t length);

// A whole mode-5 block of `length` bytes: the bytes, then two more symbols
// that the decoder ignores (the last byte twice, which continues its run;
// 0 for an empty block).
void EncodeOrder0Block(RangeEncoder& encoder, Order0Coder& coder, const uint8_t* block, uint32_t length);
