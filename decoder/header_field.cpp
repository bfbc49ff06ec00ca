/*
 * Decodes a uniform header field and rejects any value at or above 2^bits as a damaged stream.
 */
#include "decoder/header_field.h"

#include "base/range_decoder.h"
#include "decoder/stream_format.h"

uint32_t DecodeHeaderField(unsigned bits) {
  uint32_t value = rangeDecoder.DecodeUniform(bits);
  if (value >= (1u << bits)) ReportFatalError(kErrorDamagedStream);
  return value;
}
