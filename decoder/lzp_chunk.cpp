// The LZP stage of a chunk: the allocation around ExpandLzpInto, apart so
// that the pure expansion links without the archive's fatal errors.
#include <cstdlib>

#include "archive/fatal_error.h"
#include "decoder/lzp_expand.h"

uint8_t* ExpandLzp(uint8_t* coded, uint32_t codedLength, uint32_t length) {
  uint8_t* out = static_cast<uint8_t*>(std::malloc(size_t(length) + kLzpOutputHeadroom));
  uint32_t* table = static_cast<uint32_t*>(std::malloc(kLzpTableSize * sizeof(uint32_t)));
  if (out == nullptr || table == nullptr) ReportFatalErrorAndDeleteArchive(kErrorMemory);
  ExpandLzpInto(coded, codedLength, out, length, table);
  std::free(table);
  std::free(coded);
  return out;
}
