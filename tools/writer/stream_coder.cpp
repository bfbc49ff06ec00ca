/*
 * Wraps the encoder as GroupCoder callables. Both coders check the method and go through
 * CodeGroup, which uses EncodeGroup for a solid group (one chunk, limited in size) and
 * EncodeMember otherwise. StreamGroupCoder captures fixed options by value, while
 * PickingGroupCoder picks options for each group from that group's own bytes.
 */
#include "tools/writer/stream_coder.h"

#include "decoder/method_table.h"
#include "decoder/stream_format.h"
#include "tools/encoder/mode_picker.h"

namespace {

bool CodeGroup(const std::vector<uint8_t>& bytes, bool solid, const StreamOptions& options,
               std::vector<uint8_t>& coded, std::string& error) {
  if (!IsModelMethod(options.method)) {
    error = "compression method must be 1 to 6";
    return false;
  }
  if (solid) {
    // A solid group is one chunk.
    if (bytes.size() > kMaxChunkLength) {
      error = "solid group longer than 16,777,215 bytes";
      return false;
    }
    coded = EncodeGroup(bytes.data(), bytes.size(), options);
  } else {
    if (bytes.size() > UINT32_MAX) {
      error = "member longer than 4 GiB";
      return false;
    }
    coded = EncodeMember(bytes.data(), bytes.size(), options);
  }
  return true;
}

}  // namespace

GroupCoder StreamGroupCoder(const StreamOptions& options) {
  return [options](const std::vector<uint8_t>& bytes, bool solid, std::vector<uint8_t>& coded, std::string& error) {
    return CodeGroup(bytes, solid, options, coded, error);
  };
}

GroupCoder PickingGroupCoder(uint8_t method) {
  return [method](const std::vector<uint8_t>& bytes, bool solid, std::vector<uint8_t>& coded, std::string& error) {
    // The method is checked before picking, so PickStream only sees a method from 1 to 6.
    if (!IsModelMethod(method)) {
      error = "compression method must be 1 to 6";
      return false;
    }
    // A solid group is one chunk, like a member of up to 16,777,215 bytes,
    // so the member's picked options serve it.
    PickedStream picked = PickStream("", bytes.data(), bytes.size(), method);
    return CodeGroup(bytes, solid, picked.options, coded, error);
  };
}
