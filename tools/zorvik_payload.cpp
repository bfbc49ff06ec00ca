// zorvik-payload: appends any archive of the program's format to an
// executable as its payload (docs/payload-format.md), writing the
// archive's size into the executable's payload size record.
//
//   zorvik-payload EXECUTABLE ARCHIVE OUT      (OUT may be EXECUTABLE)
//
// Exit codes: 0 done, 1 failed, 2 bad options.
#include <cstdio>
#include <string>

#include "tools/common/memory_failure.h"
#include "tools/writer/payload_builder.h"

int main(int argc, char** argv) {
  EndOnMemoryFailure("zorvik-payload");
  if (argc != 4) {
    std::fprintf(stderr, "usage: zorvik-payload EXECUTABLE ARCHIVE OUT\n");
    return 2;
  }
  std::string error;
  if (!AttachPayloadFiles(argv[1], argv[2], argv[3], error)) {
    std::fprintf(stderr, "zorvik-payload: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
