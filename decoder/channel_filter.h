// Filters of the numeric blocks (mode high nibbles 3, 4 and 5): order-1
// delta and adaptive predictor reversal over the block as stored, then the
// channel de-interleave. Every step keeps the block length. See
// docs/filters.md.
#pragma once

#include <cstdint>

// Mode high nibbles of the numeric blocks: channels only, with order-1
// delta, with the adaptive predictor.
constexpr uint8_t kModeChannels = 3;
constexpr uint8_t kModeDelta = 4;
constexpr uint8_t kModePredictor = 5;

// Most channels a block can have (low nibble + 1).
constexpr unsigned kMaxChannels = 16;

// Order-1 delta reversal in place: a running sum modulo 256 from byte 1 on.
void UndoDelta(uint8_t* data, uint32_t length);

// Turns channel-major bytes (channel 0 first, channel j holding positions
// j, j + m, ...) into interleaved order, in place. `scratch` holds `length`
// bytes and must not overlap `data` (the block buffer's room behind the
// block serves). channels 1 .. 16; 1 changes nothing.
void Deinterleave(uint8_t* data, uint32_t length, unsigned channels, uint8_t* scratch);

// The whole filter of a block whose mode high nibble is 3, 4 or 5, in
// place: nibble 4 undoes the delta, nibble 5 the predictor, then the
// block is de-interleaved into (low nibble + 1) channels. `capacity` is the
// room at `data`; the de-interleave uses [length, 2 * length) as scratch and
// needs 2 * length <= capacity (always true in the block buffer, whose
// blocks are at most 524,289 bytes). Other modes leave the block unchanged.
void UndoChannelFilter(uint8_t mode, uint8_t* data, uint32_t length, uint32_t capacity);
