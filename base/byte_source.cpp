#include "base/byte_source.h"

#include "base/fatal_error.h"

ByteWindow byteWindow = {nullptr, nullptr};

namespace {
// The archive is read in pieces of this size rather than a byte at a time;
// the extraction driver seeks before every group, so bytes read ahead of
// the decoder are never needed by anyone else.
constexpr size_t kFileWindowBytes = 1u << 16;
uint8_t fileWindow[kFileWindowBytes];

FILE* sourceStream = nullptr;
const uint8_t* sourceData = nullptr;
}  // namespace

void UseFileByteSource(FILE* stream) {
  sourceStream = stream;
  sourceData = nullptr;
  byteWindow = ByteWindow{fileWindow, fileWindow};
}

void UseMemoryByteSource(const uint8_t* data, size_t size) {
  sourceStream = nullptr;
  sourceData = data;
  byteWindow = ByteWindow{data, data + size};
}

size_t MemoryBytesConsumed() { return sourceData == nullptr ? 0 : static_cast<size_t>(byteWindow.next - sourceData); }

uint8_t RefillByteWindow() {
  if (sourceStream == nullptr) ReportFatalError(kErrorUnexpectedEnd);  // memory holds no more
  size_t read = std::fread(fileWindow, 1, kFileWindowBytes, sourceStream);
  if (read == 0) ReportFatalError(kErrorUnexpectedEnd);
  byteWindow = ByteWindow{fileWindow + 1, fileWindow + read};
  return fileWindow[0];
}
