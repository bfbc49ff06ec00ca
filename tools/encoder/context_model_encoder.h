// The context model's encoding side: the mirror of ContextModel::DecodeBytes.
// It drives the very model state, tree growth, memory and restoration of
// models/ (start it with ContextModel::Init, as the decoder does for the
// member), so a block encoded here decodes to the same bytes.
#pragma once

#include <cstdint>

#include "tools/encoder/range_encoder.h"

// Codes data[0 .. count) as one block's model data.
void ContextModelEncodeBytes(RangeEncoder& encoder, const uint8_t* data, uint32_t count);
