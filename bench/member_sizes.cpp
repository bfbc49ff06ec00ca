// Compressed sizes of members with the context model alone and with the
// picked block modes (tools/encoder/mode_picker.h), one line per member:
//
//   bench-member-sizes METHOD FILE...
//
// prints "name size plain picked modes" (modes in hexadecimal per section,
// or "lzp"). bench/compare-codecs.sh puts these beside xz, bzip2 and zstd.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/encoder/mode_picker.h"
#include "tools/writer/payload_builder.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench-member-sizes METHOD FILE...\n");
    return 2;
  }
  uint8_t method = static_cast<uint8_t>(std::atoi(argv[1]));
  for (int i = 2; i < argc; ++i) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(argv[i], bytes)) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    std::string path = argv[i];
    std::string name = path.substr(path.find_last_of('/') + 1);
    PickedStream picked = PickStream(name, bytes.data(), bytes.size(), method);
    std::string modes;
    for (uint8_t mode : picked.modes) {
      char text[8];
      std::snprintf(text, sizeof text, "%s%02X", modes.empty() ? "" : ",", mode);
      modes += text;
    }
    if (picked.modes.empty()) modes = picked.options.lzp == LzpUse::kNever ? "plain" : "lzp";
    std::printf("%s %zu %zu %zu %s\n", name.c_str(), bytes.size(), picked.plainSize, picked.pickedSize, modes.c_str());
  }
  return 0;
}
