/*
 * The order-0 encoding side. Order0Encode codes each symbol with the coder's current frequencies
 * and then updates them, so each symbol is coded under the state before it. The two block forms
 * feed it different symbol lists: the block sort's output for mode 4, or the bytes plus two
 * padding symbols for mode 5.
 */
#include "tools/encoder/order0_encoder.h"

#include <vector>

#include "tools/encoder/block_sort_forward.h"

void Order0Encode(RangeEncoder& encoder, Order0Coder& coder, const uint8_t* symbols, uint32_t count) {
  Order0Run state;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t s = symbols[i];
    // The symbol's interval is its cumulative frequency and width within frequencySum. It is taken
    // before Update changes those frequencies.
    encoder.Encode(coder.CumulativeFrequency(s), coder.frequency[s], coder.frequencySum);
    coder.Update(state, s);
  }
}

void EncodeSortedBlock(RangeEncoder& encoder, Order0Coder& coder, const uint8_t* block, uint32_t length) {
  // The result holds length + 2 symbols, which includes the two seeds.
  std::vector<uint8_t> sorted = BlockSortForward(block, length);
  Order0Encode(encoder, coder, sorted.data(), static_cast<uint32_t>(sorted.size()));
}

void EncodeOrder0Block(RangeEncoder& encoder, Order0Coder& coder, const uint8_t* block, uint32_t length) {
  std::vector<uint8_t> symbols(block, block + length);
  uint8_t padding = length > 0 ? block[length - 1] : 0;
  symbols.push_back(padding);
  symbols.push_back(padding);
  Order0Encode(encoder, coder, symbols.data(), static_cast<uint32_t>(symbols.size()));
}
