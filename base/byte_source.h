// Where ReadArchiveByte takes its bytes from: the archive stream during an
// extraction, or a block of memory (tests, benchmarks, the fuzzers).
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
