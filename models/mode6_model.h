// The byte-pair model of block mode 6: for each previous byte value, the byte
// that followed it last and how many times in a row that guess came true.
// From three hits on, a byte costs one two-way decision (the guessed byte or
// not); otherwise, and after a miss, it is 8 uniform bits. The table adapts
// over every mode-6 block of a member; see docs/order0-and-mode6.md.
//
// The state and its update are shared by the decoder (Decode, below) and the
// builder's encoder (tools/encoder/mode6_encoder.h).
#pragma once

#include <cstdint>

constexpr uint8_t kMode6PredictingCount = 3;  // hits before the guess is coded as a decision
constexpr uint8_t kMode6MaxCount = 10;        // the count stops here
constexpr unsigned kMode6ProbabilityBits = 8;  // decisions and literals are out of 256
constexpr uint32_t kMode6ProbabilityTotal = 1u << kMode6ProbabilityBits;

// Out of 256, the chance that the guessed byte comes, for counts 3 to 10.
extern const uint8_t RepeatProbability[kMode6MaxCount - kMode6PredictingCount + 1];

struct Mode6Entry {
  uint8_t count;      // hits in a row, 0 .. 10
  uint8_t predicted;  // the byte that followed this byte value last
};

struct Mode6Model {
  Mode6Entry entry[256];

  // Every count and guess 0. Called at each member's set-up.
  void Reset();

  // Decodes `count` bytes from rangeDecoder into out[0 .. count - 1]. The
  // first byte is predicted from the entry of byte value 0. Any input is
  // safe: a damaged stream yields some bytes, never a fault.
  void Decode(uint8_t* out, uint32_t count);

  // The entry's guess is coded as a decision (hit or miss).
  static bool IsPredicting(const Mode6Entry& e) { return e.count >= kMode6PredictingCount; }
  // The chance of a hit of a predicting entry, out of 256.
  static uint32_t HitProbability(const Mode6Entry& e) { return RepeatProbability[e.count - kMode6PredictingCount]; }

  // The updates after a byte has been coded.
  // A byte coded with 8 uniform bits by a non-predicting entry.
  static void RecordUniform(Mode6Entry& e, uint8_t s);
  // A hit of a predicting entry.
  static void RecordHit(Mode6Entry& e);
  // A miss of a predicting entry, followed by the literal s.
  static void RecordMiss(Mode6Entry& e, uint8_t s);
};

// The decoder's model, reset per member by the stream set-up.
extern Mode6Model mode6Model;
