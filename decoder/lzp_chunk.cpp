// The LZP stage of a chunk: the allocation around ExpandLzpInto, apart so
// that the pure expansion links without the archive's fatal errors.
#include <cstddef>
#include <cstdlib>

#include "base/fatal_error.h"
#include "decoder/lzp_expand.h"
#include "platform/platform.h"

namespace {

// The prediction table of the one expansion that runs at a time (decoding
// runs on one thread and is not re-entrant); cleared by every expansion.
uint32_t lzpTable[kLzpTableSize];

}  // namespace

uint8_t* ExpandLzp(uint8_t* coded, uint32_t codedLength, uint32_t length) {
  uint8_t* out = static_cast<uint8_t*>(platform::Allocate(std::size_t(length) + kLzpOutputHeadroom));
  if (out == nullptr) ReportFatalErrorAndDeleteArchive(kErrorMemory);
  ExpandLzpInto(coded, codedLength, out, length, lzpTable);
  std::free(coded);
  return out;
}
