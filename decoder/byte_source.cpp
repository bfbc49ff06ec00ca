/*
 * Feeds archive bytes to the decoder from a FILE stream or from a memory span, whichever was
 * chosen last. Running out of bytes in either source, or reading from memory with no data set,
 * ends the process with kErrorUnexpectedEnd.
 */
#include "decoder/byte_source.h"

#include "archive/fatal_error.h"
#include "decoder/range_decoder.h"

RangeDecoder rangeDecoder;

namespace {
FILE* sourceStream = nullptr;
const uint8_t* sourceData = nullptr;
size_t sourceSize = 0;
size_t sourcePosition = 0;
}  // namespace

void UseFileByteSource(FILE* stream) {
  sourceStream = stream;
  sourceData = nullptr;
}

void UseMemoryByteSource(const uint8_t* data, size_t size) {
  sourceStream = nullptr;
  sourceData = data;
  sourceSize = size;
  sourcePosition = 0;
}

size_t MemoryBytesConsumed() { return sourcePosition; }

uint8_t ReadArchiveByte() {
  if (sourceStream != nullptr) {
    int byte = std::getc(sourceStream);
    if (byte == EOF) ReportFatalError(kErrorUnexpectedEnd);
    return static_cast<uint8_t>(byte);
  }
  if (sourceData == nullptr || sourcePosition >= sourceSize) ReportFatalError(kErrorUnexpectedEnd);
  return sourceData[sourcePosition++];
}
