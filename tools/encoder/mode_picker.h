// The builder that picks: cuts a member at its natural boundaries
// (tools/encoder/member_sections.h), tries the block modes that fit each
// section and keeps the ones that code the member smallest, and codes the
// member through the LZP stage instead when that is smaller still.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/encoder/member_encoder.h"
#include "tools/encoder/member_sections.h"

// The modes worth trying for a section, the context model alone first.
std::vector<uint8_t> CandidateModes(const Section& section);

// Cuts a section into blocks of `mode` that fit the format.
void AppendSectionBlocks(const Section& section, uint8_t mode, const uint8_t* data, std::vector<BlockPlan>& plan);

struct PickedStream {
  StreamOptions options;     // the method, the LZP use and a planner of the picked blocks
  std::vector<uint8_t> modes;  // per section (empty when the member went through LZP)
  size_t plainSize;          // the member with the context model alone
  size_t pickedSize;         // the member as picked
};

// Picks the options for member `name` of `size` bytes in `method` (an
// empty name: the format is found from the bytes). A member longer than one
// chunk keeps the context model alone.
PickedStream PickStream(const std::string& name, const uint8_t* data, size_t size, uint8_t method);
