#include "tools/writer/stream_coder.h"

#include "decoder/method_table.h"
#include "decoder/stream_format.h"

GroupCoder StreamGroupCoder(const StreamOptions& options) {
  return [options](const std::vector<uint8_t>& bytes, bool solid, std::vector<uint8_t>& coded, std::string& error) {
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
  };
}
