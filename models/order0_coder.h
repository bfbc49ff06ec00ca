// The adaptive order-0 coder of block modes 4 and 5: one count per byte
// value, with increments that grow along runs of one byte. The state adapts
// over every mode-4 and mode-5 block of a member; see docs/order0-and-mode6.md.
//
// The state and its update are shared by the decoder (Decode, below) and the
// builder's encoder (tools/encoder/order0_encoder.h): only the coding of a
// symbol differs between the two directions.
#pragma once

#include <cstdint>

constexpr unsigned kOrder0Symbols = 256;
constexpr uint16_t kOrder0InitialCount = 16;     // every byte starts at 16/4096
constexpr uint16_t kOrder0InitialSum = 4096;     // 256 x 16
constexpr uint32_t kOrder0SumLimit = 16000;      // a sum above it halves every count
constexpr uint32_t kOrder0BaseIncrement = 4;     // a new byte, or a short run
constexpr uint32_t kOrder0ShortRun = 4;          // runs below it add the base increment
constexpr uint32_t kOrder0LongRun = 32;          // runs up to it add their own length
constexpr uint32_t kOrder0LongRunIncrement = 8;  // longer runs add this
constexpr unsigned kOrder0GroupBits = 4;         // the symbol search steps over groups of 16 counts
constexpr unsigned kOrder0Groups = kOrder0Symbols >> kOrder0GroupBits;

// Where a block stands in its run of equal bytes. Lives for one block only:
// every block starts with last = 0 and run = 0.
struct Order0Run {
  uint8_t last = 0;
  uint32_t run = 0;
};

struct Order0Coder {
  uint16_t frequency[kOrder0Symbols];
  uint16_t frequencySum;
  // The sums of the counts of bytes 16g to 16g + 15: the search for a
  // symbol walks these first, then at most 16 counts, instead of up to 256.
  // Derived from `frequency` and kept in step by Reset, Update and Recount.
  uint16_t groupSum[kOrder0Groups];

  // Every count 16, the sum 4096. Called at each member's set-up.
  void Reset();

  // Decodes `count` bytes from rangeDecoder into out[0 .. count - 1]
  // (count = L + 2 for blocks of modes 4 and 5; out is the block buffer).
  // Any input is safe: a damaged stream yields some bytes, never a fault,
  // and every symbol costs a bounded amount of work.
  void Decode(uint8_t* out, uint32_t count);

  // Recomputes frequencySum and groupSum after counts were set directly.
  void Recount();

  // The increment that byte s earns, advancing the block's run state.
  static uint32_t NextIncrement(Order0Run& run, uint8_t s);

  // Counts byte s (after it has been coded): adds its increment and halves
  // every count, rounding up, when the sum would pass the limit.
  void Update(Order0Run& run, uint8_t s);

  // The start of byte s's interval: the counts of the bytes below it.
  uint32_t CumulativeFrequency(uint8_t s) const;
};

// The decoder's coder, reset per member by the stream set-up.
extern Order0Coder order0Coder;
