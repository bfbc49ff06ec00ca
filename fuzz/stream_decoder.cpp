// The stream decoder on arbitrary compressed data: the first byte chooses
// the method (1 to 3, whose model memories keep the runs quick) and whether
// the data is a member or a solid group; the rest is the compressed data,
// read from memory. A fatal error is a normal end (the exit hook throws back
// here); a crash, a hang or an access outside a buffer is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/byte_source.h"
#include "decoder/chunk_decoder.h"
#include "decoder/stream_decoder.h"
#include "models/context_model.h"
#include "tests/support/fatal_catcher.h"

namespace {

// Members larger than this are cut down: the decoder would only report the
// end of the data later.
constexpr uint32_t kMaxMemberSize = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  fatal::CatchFromNowOn();
  const uint8_t method = static_cast<uint8_t>(1 + data[0] % 3);
  const bool group = data[0] & 0x80;
  const uint32_t memberSize = (data[1] | data[2] << 8 | uint32_t(data[3]) << 16) % kMaxMemberSize;
  UseMemoryByteSource(data + 4, size - 4);
  SetStreamMethod(method);
  try {
    if (group) {
      std::free(DecodeGroup());
    } else {
      DecodeMember(memberSize, MemberSink{[](void*, const uint8_t*, uint32_t) {}, nullptr});
    }
  } catch (const fatal::Exit&) {
    // Nothing is released on the fatal paths; the next input starts clean.
    FreeUnfinishedChunk();
    ContextModel::Release();
  }
  return 0;
}
