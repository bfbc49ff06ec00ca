// The forward transforms of the numeric blocks, the exact inverses of
// decoder/channel_filter.h and decoder/predictor.h: channel interleave into
// channel-major order, then order-1 delta or the adaptive predictor.
#pragma once

#include <cstdint>
#include <vector>

// Splits interleaved bytes into `channels` channels stored one after
// another (channel j: positions j, j + m, ...). `out` holds `length` bytes.
void Interleave(const uint8_t* data, uint32_t length, unsigned channels, uint8_t* out);

// Order-1 delta in place: byte i becomes byte i - byte i - 1 (mod 256).
void ApplyDelta(uint8_t* data, uint32_t length);

// The adaptive predictor in place: byte i becomes prediction - byte i.
void ApplyPredictor(uint8_t* data, uint32_t length);

// The stored form of a block of mode 0x30..0x5F: interleave into (low
// nibble + 1) channels, then delta (nibble 4) or predictor (nibble 5).
// UndoChannelFilter with the same mode gives the input back.
std::vector<uint8_t> PrepareChannelBlock(uint8_t mode, const uint8_t* data, uint32_t length);
