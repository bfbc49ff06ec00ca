/*
 * Implements the bounded reads: each read compares the position with the image length first and
 * calls MemberLoadFailed, which does not return, when the bytes are not there.
 */
#include "directory/member_cursor.h"

#include <cstring>

MemberCursor::MemberCursor(const MemberImage& image)
    : bytes_(image.bytes), length_(image.length > 0 ? static_cast<size_t>(image.length) : 0) {}

uint8_t MemberCursor::ReadByte() {
  if (position_ >= length_) MemberLoadFailed();
  return bytes_[position_++];
}

uint16_t MemberCursor::ReadU16() {
  // Written as length minus position so the test cannot overflow; the position never exceeds the
  // length.
  if (length_ - position_ < 2) MemberLoadFailed();
  // Low byte first: the bytes 0x34 0x12 give 0x1234.
  uint16_t value = static_cast<uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
  position_ += 2;
  return value;
}

const char* MemberCursor::ReadText() {
  if (position_ >= length_) MemberLoadFailed();
  // The search stops at the image's end, so a text without its 0 byte fails instead of running on.
  const void* end = std::memchr(bytes_ + position_, 0, length_ - position_);
  if (end == nullptr) MemberLoadFailed();
  const char* text = reinterpret_cast<const char*>(bytes_ + position_);
  position_ = static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes_) + 1;
  return text;
}

void MemberCursor::Skip(size_t offset) {
  // An offset equal to the remaining length is allowed and leaves the position at the end.
  if (offset > length_ - position_) MemberLoadFailed();
  position_ += offset;
}

uint32_t CheckedId(uint32_t id, uint32_t capacity) {
  if (id >= capacity) MemberLoadFailed();
  return id;
}

uint32_t CheckedCount(uint32_t count, uint32_t capacity) {
  if (count > capacity) MemberLoadFailed();
  return count;
}
