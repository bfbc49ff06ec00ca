#include "archive/member_output.h"

#include "archive/archive_crc.h"
#include "archive/archive_format.h"
#include "archive/archive_stream.h"
#include "archive/fatal_error.h"
#include "platform/platform.h"

namespace {
FILE* outputStream = nullptr;
}  // namespace

FILE* MemberOutputStream() { return outputStream; }

bool OpenMemberOutput(const char* path) {
  // The archive being read is never written, whatever name a member gives
  // it; if it cannot be told apart, nothing is written.
  platform::FileIdentity archive;
  const bool reading = ArchiveStream() != nullptr;
  if (reading && !platform::GetFileIdentity(ArchiveStream(), &archive)) return false;
  outputStream = platform::CreateOutputFile(path, reading ? &archive : nullptr);
  if (outputStream == nullptr) return false;
  platform::UseLargeStreamBuffer(outputStream);
  return true;
}

void CloseMemberOutput() {
  if (outputStream != nullptr) std::fclose(outputStream);
  outputStream = nullptr;
}

void WriteMemberSlice(const uint8_t* buffer, uint32_t offset, uint32_t length, bool write) {
  ArchiveCrc::Reset();
  ArchiveCrc::Update(buffer + offset, length);
  if (!write) return;
  for (uint32_t done = 0; done < length;) {
    const uint32_t piece = (length - done < kCopyPieceSize) ? length - done : kCopyPieceSize;
    if (std::fwrite(buffer + offset + done, piece, 1, outputStream) != 1) ReportFatalError(kErrorIo);
    done += piece;
  }
}

void CopyStoredMember(uint32_t size, bool write) {
  static uint8_t piece[kCopyPieceSize];
  ArchiveCrc::Reset();
  for (uint32_t remaining = size; remaining > 0;) {
    const uint32_t length = remaining < kCopyPieceSize ? remaining : kCopyPieceSize;
    if (std::fread(piece, length, 1, ArchiveStream()) != 1) ReportFatalErrorAndDeleteArchive(kErrorIo);
    ArchiveCrc::Update(piece, length);
    if (write && std::fwrite(piece, length, 1, outputStream) != 1) ReportFatalErrorAndDeleteArchive(kErrorIo);
    remaining -= length;
  }
}
