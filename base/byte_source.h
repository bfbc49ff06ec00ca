// Where the range decoder takes its bytes from: the archive stream during an
// extraction (read through a buffer), or a block of memory (tests,
// benchmarks, the fuzzers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads from an open stream, positioned by the caller.
void UseFileByteSource(FILE* stream);

// Reads from memory; the bytes must outlive the decoding.
void UseMemoryByteSource(const uint8_t* data, size_t size);

// Bytes handed out by a memory source since it was set.
size_t MemoryBytesConsumed();

// The bytes of the current source not yet read.
struct ByteWindow {
  const uint8_t* next;
  const uint8_t* end;
};
extern ByteWindow byteWindow;

// Refills the window from the source and returns its first byte. At the end
// of the source it reports "Unexpected end of file!" and does not return.
uint8_t RefillByteWindow();

// The next byte of the current source.
inline uint8_t ReadArchiveByte() {
  if (byteWindow.next != byteWindow.end) return *byteWindow.next++;
  return RefillByteWindow();
}
