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
  // In the temporary directory, so that no run leaves a file in the tree.
  static const std::string path = [] {
    char directory[platform::kMaxPath];
    if (!platform::GetTempDirectory(directory, sizeof directory)) return std::string("fuzz-payload-check.input");
    return std::string(directory) + "fuzz-payload-check.input";
  }();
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
