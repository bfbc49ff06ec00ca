// The byte-pair model's encoding side (block mode 6). It drives the very
// state and updates of models/mode6_model.h; the builder keeps one Mode6Model
// per member, reset with the member like the decoder's.
#pragma once

#include <cstdint>

#include "models/mode6_model.h"
#include "tools/encoder/range_encoder.h"

// Codes block[0 .. length - 1] as one mode-6 block (the first byte predicted
// from the entry of byte value 0), adapting `model`.
void Mode6Encode(RangeEncoder& encoder, Mode6Model& model, const uint8_t* block, uint32_t length);
