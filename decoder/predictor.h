// The adaptive linear predictor of mode 5 blocks: three weights that move
// by one step every 32 bytes towards the smallest of seven error sums. The
// encoder runs the same state forwards (tools/encoder/channel_encoder.h).
#pragma once

#include <cstdint>

struct PredictorState {
  int32_t K1 = 0, K2 = 0, K3 = 0;  // weights, -17 .. 16
  uint8_t prev = 0;                // previous output byte
  int32_t D1 = 0, D1p = 0;         // last two output differences (signed 8-bit)
  int32_t DDp = 0;                 // previous second difference
  uint32_t E[7] = {};              // error sums E0 .. E6
  uint32_t index = 0;              // position of the next byte in the block

  // The prediction of the next output byte.
  uint8_t Predict() const;

  // Advances past one byte: `stored` is the block's byte, `output` the
  // restored one (output = prediction - stored, modulo 256).
  void Update(uint8_t stored, uint8_t output);
};

// Adaptive predictor reversal in place; the state starts from zero.
void UndoPredictor(uint8_t* data, uint32_t length);
