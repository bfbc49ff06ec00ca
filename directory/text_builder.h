// Building a display or match text in a fixed buffer. Appends stop at the
// buffer's end: a text too long for it is cut, always 0-terminated, never
// overrun.
#pragma once

#include <cstddef>
#include <cstdint>

// The work buffers of the match and the display hold this many bytes,
// terminator included.
constexpr size_t kTextBufferSize = 256;

class TextBuilder {
 public:
  // `buffer` holds `size` bytes (at least 1); it is emptied.
  TextBuilder(char* buffer, size_t size);

  void Append(const char* text);
  void AppendChar(char c);
  // The number in decimal, no padding ("%ld").
  void AppendNumber(uint32_t number);

  const char* Text() const { return buffer_; }
  size_t Length() const { return length_; }

 private:
  char* buffer_;
  size_t size_;
  size_t length_ = 0;
};
