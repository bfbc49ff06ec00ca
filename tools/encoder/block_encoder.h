// The encoding side of one block: the forward transform of the block's mode
// and the model that codes it, with the adaptive state of one member. It is
// the mirror of decoder/block_decoder.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "models/mode6_model.h"
#include "models/order0_coder.h"
#include "tools/encoder/range_encoder.h"

// The adaptive state that the models of one member carry from block to
// block (and chunk to chunk), reset at the member's set-up like the
// decoder's. The context model is the process's single instance.
struct MemberModels {
  Order0Coder order0;
  Mode6Model mode6;
  uint32_t memberOffset;  // block-phase bytes of the member before this block
};

// Resets the models for a member of `method` (1 to 6).
void BeginMemberModels(MemberModels& models, uint8_t method);

// Gives back what BeginMemberModels took.
void EndMemberModels(MemberModels& models);

// The bytes the model of `mode` codes for data[0 .. size - 1] starting
// `memberOffset` bytes into the member's block phase (the forward filter).
std::vector<uint8_t> StoredBlock(uint8_t mode, const uint8_t* data, uint32_t size, uint32_t memberOffset);

// True when data[0 .. size - 1] in `mode` stays within the format's
// limits: the model codes at most kMaxBlockLength bytes for it (the x86
// filter adds its trailer, the text filter changes the length) and the
// decoder can restore it inside its block buffer.
bool BlockFits(uint8_t mode, const uint8_t* data, uint32_t size);

// Writes one block (header and model data) for data[0 .. size - 1] in
// `mode` and advances models.memberOffset by size. The block must fit
// (BlockFits).
void EncodeBlock(RangeEncoder& encoder, MemberModels& models, uint8_t mode, const uint8_t* data,
                 uint32_t size);
