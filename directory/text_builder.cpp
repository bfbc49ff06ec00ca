/*
 * Appends into the caller's buffer, keeping one byte for the terminator and writing it after every
 * append.
 */
#include "directory/text_builder.h"

TextBuilder::TextBuilder(char* buffer, size_t size) : buffer_(buffer), size_(size) { buffer_[0] = '\0'; }

void TextBuilder::Append(const char* text) {
  while (*text != '\0' && length_ + 1 < size_) buffer_[length_++] = *text++;
  buffer_[length_] = '\0';
}

void TextBuilder::AppendChar(char c) {
  char text[2] = {c, '\0'};
  Append(text);
}

void TextBuilder::AppendNumber(uint32_t number) {
  char digits[11];
  int count = 0;
  // The do-while makes zero still give "0". Digits come least significant first and are reversed
  // below; 11 bytes hold the ten digits of any uint32_t plus the terminator.
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  char text[11];
  for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
  text[count] = '\0';
  Append(text);
}
