// Reading and checking a payload from arbitrary files: the size record, the
// size test, the read and the CRC check end in their message or succeed,
// never outside the payload buffer.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "startup/payload.h"
#include "tests/support/fatal_catcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::InputFilePath("fuzz-payload-check.input");
  if (!fuzz::WriteInputFile(path, data, size)) return 0;

  fatal::CatchFromNowOn();
  try {
    ReadPayload(path.c_str());
    UnscramblePayload();
  } catch (const fatal::Exit&) {
  }
  ReleasePayload();
  return 0;
}
