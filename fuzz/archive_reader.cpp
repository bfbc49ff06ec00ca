// The archive reader on arbitrary files: opening, the signature scan, the
// table and a test run of every member (stored copies, group slices and
// compressed streams) end in an archive error or succeed, never outside
// their buffers. The input is written to a file, as the reader reads files.
#include <cstdint>
#include <string>

#include "archive/archive_reader.h"
#include "archive/extraction.h"
#include "archive/selection.h"
#include "base/fatal_error.h"
#include "decoder/chunk_decoder.h"
#include "fuzz/fuzz_support.h"
#include "models/context_model.h"
#include "tests/support/fatal_catcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::InputFilePath("fuzz-archive-reader.input");
  if (!fuzz::WriteInputFile(path, data, size)) return 0;

  fatal::CatchFromNowOn();
  KeepArchiveOnFatalError(true);
  SetExtractionConsole(nullptr);
  try {
    OpenArchive(path.c_str());
    AddSelectionPattern("*");
    ReadFileTable();
    ExtractMembers("", false, true);
  } catch (const fatal::Exit&) {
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
