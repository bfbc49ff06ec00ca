// The archive reader on arbitrary files: opening, the signature scan, the
// table and a test run of every member (stored copies, group slices and
// compressed streams) end in an archive error or succeed, never outside
// their buffers. The input is written to a file, as the reader reads files.
#include <cstdint>
#include <cstdio>
#include <string>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/fatal_error.h"
#include "archive/selection.h"
#include "decoder/chunk_decoder.h"
#include "models/context_model.h"
#include "platform/platform.h"

namespace {
struct FatalEnd {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In the temporary directory, so that no run leaves a file in the tree.
  static const std::string path = [] {
    char directory[platform::kMaxPath];
    if (!platform::GetTempDirectory(directory, sizeof directory)) return std::string("fuzz-archive-reader.input");
    return std::string(directory) + "fuzz-archive-reader.input";
  }();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  if (size > 0) std::fwrite(data, size, 1, file);
  std::fclose(file);

  platform::SetMessageHook([](const char*, const char*, unsigned) {});
  platform::SetExitHook([](int) { throw FatalEnd(); });
  KeepArchiveOnFatalError(true);
  SetExtractionConsole(nullptr);
  try {
    OpenArchive(path.c_str());
    AddSelectionPattern("*");
    ReadFileTable();
    ExtractMembers("", false, true);
  } catch (const FatalEnd&) {
  }
  // Nothing is released on a fatal path; the harness releases what the
  // reader and the decoder still hold.
  FreeUnfinishedChunk();
  ContextModel::Release();
  ReleaseGroupBuffer();
  CloseMemberOutput();
  CloseArchive();
  return 0;
}
