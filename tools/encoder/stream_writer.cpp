/*
 * Writes chunk and block headers as uniform fields through the range encoder. A length is split
 * into a low field of fixed width and a high field holding the rest. The checks run before
 * anything is coded, so a length the format cannot carry stops the tool without writing a partial
 * header.
 */
#include "tools/encoder/stream_writer.h"

#include "decoder/stream_format.h"
#include "tools/encoder/encoder_check.h"

namespace {

void WriteLength(RangeEncoder& encoder, uint32_t length, unsigned highBits) {
  // The low kChunkLengthLowBits bits go first, then the remaining high bits in `highBits` bits.
  encoder.EncodeUniform(length & ((1u << kChunkLengthLowBits) - 1), kChunkLengthLowBits);
  encoder.EncodeUniform(length >> kChunkLengthLowBits, highBits);
}

}  // namespace

void WriteChunkHeader(RangeEncoder& encoder, uint32_t length, bool lzp, uint32_t codedLength) {
  EncoderCheck(length <= kMaxChunkLength, "chunk longer than its header can carry");
  WriteLength(encoder, length, kChunkLengthHighBits);
  // The LZP flag; the coded length follows only when the flag is set.
  encoder.EncodeUniform(lzp ? 1 : 0, kLzpFlagBits);
  if (lzp) {
    EncoderCheck(codedLength <= kMaxChunkLength, "LZP data longer than its header can carry");
    WriteLength(encoder, codedLength, kChunkLengthHighBits);
  }
}

void WriteBlockHeader(RangeEncoder& encoder, uint8_t mode, uint32_t modelLength) {
  EncoderCheck(modelLength <= kMaxBlockLength, "block longer than its header can carry");
  // Field order: the mode, then the low bits of the length, then the high bits.
  encoder.EncodeUniform(mode, kBlockModeBits);
  encoder.EncodeUniform(modelLength & ((1u << kBlockLengthLowBits) - 1), kBlockLengthLowBits);
  encoder.EncodeUniform(modelLength >> kBlockLengthLowBits, kBlockLengthHighBits);
}
