// Helpers of the stream tests: encode with our encoder, decode from memory,
// end fatal paths in-process (tests/support/fatal_catcher.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/encoder/member_encoder.h"

namespace testing_support {

// The text of the fatal message that `action` ended with, or "" when it
// returned normally; what the decoder still holds after a fatal end is
// released (nothing is released on the fatal paths themselves).
std::string FatalMessageOf(const std::function<void()>& action);

// A planner that cuts every chunk into blocks of `blockLength` (the last
// one shorter), all in `mode`.
BlockPlanner FixedBlocks(uint8_t mode, uint32_t blockLength);

// Decodes `coded` from memory as a member of `size` bytes of `method`
// (without writing) and returns the CRC-32 of the bytes DecodeMember handed
// to its sink; the number of compressed bytes read goes to *consumed.
uint32_t DecodeMemberCrc(const std::vector<uint8_t>& coded, uint8_t method, uint32_t size,
                         size_t* consumed = nullptr);

// Decodes `coded` as a solid group and returns its first `size` bytes.
std::vector<uint8_t> DecodeGroupBytes(const std::vector<uint8_t>& coded, uint8_t method, uint32_t size,
                                      size_t* consumed = nullptr);

// The CRC-32 of the archive over `bytes`.
uint32_t Crc32(const std::vector<uint8_t>& bytes);

}  // namespace testing_support
