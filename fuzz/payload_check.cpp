// Reading and checking a payload from arbitrary files: the size record, the
// size test, the read and the CRC check end in their message or succeed,
// never outside the payload buffer.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "startup/payload.h"

namespace {
struct FatalEnd {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz-payload-check.input";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  if (size > 0) std::fwrite(data, size, 1, file);
  std::fclose(file);

  platform::SetMessageHook([](const char*, const char*, unsigned) {});
  platform::SetExitHook([](int) { throw FatalEnd(); });
  try {
    ReadPayload(path.c_str());
    UnscramblePayload();
  } catch (const FatalEnd&) {
  }
  ReleasePayload();
  return 0;
}
