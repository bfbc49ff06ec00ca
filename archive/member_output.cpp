/*
 * Owns the single member output file and feeds it. OpenMemberOutput creates the file, and
 * CloseMemberOutput closes it. Each of the three writers resets ArchiveCrc and runs it over every
 * byte of the member, whether or not it writes. When write is set, OpenMemberOutput must have
 * succeeded first, since the writers write to outputStream.
 */
#include "archive/member_output.h"

#include "archive/archive_format.h"
#include "base/archive_crc.h"
#include "base/archive_stream.h"
#include "base/fatal_error.h"
#include "decoder/stream_decoder.h"
#include "platform/platform.h"

namespace {
FILE* outputStream = nullptr;

// The sink of a compressed member: the check, and the file when writing.
void TakeDecodedChunk(void* write, const uint8_t* bytes, uint32_t length) {
  ArchiveCrc::Update(bytes, length);
  // `write` points at DecodeMemberToFile's own bool parameter, which lives for the whole
  // DecodeMember call.
  if (*static_cast<bool*>(write) && length != 0 && std::fwrite(bytes, 1, length, outputStream) != length) {
    ReportFatalError(kErrorIo);
  }
}
}  // namespace

FILE* MemberOutputStream() { return outputStream; }

bool OpenMemberOutput(const char* path) {
  // The archive being read is never written, whatever name a member gives
  // it; if it cannot be told apart, nothing is written.
  platform::FileIdentity archive;
  const bool reading = ArchiveStream() != nullptr;
  // With no archive open, the file is created without the identity check.
  if (reading && !platform::GetFileIdentity(ArchiveStream(), &archive)) return false;
  outputStream = platform::CreateOutputFile(path, reading ? &archive : nullptr);
  if (outputStream == nullptr) return false;
  platform::UseLargeStreamBuffer(outputStream);
  return true;
}

void CloseMemberOutput() {
  if (outputStream != nullptr) std::fclose(outputStream);
  // The stream is cleared even when nothing was open, so MemberOutputStream returns nullptr
  // afterwards.
  outputStream = nullptr;
}

void WriteMemberSlice(const uint8_t* buffer, uint32_t offset, uint32_t length, bool write) {
  ArchiveCrc::Reset();
  ArchiveCrc::Update(buffer + offset, length);
  if (!write) return;
  for (uint32_t done = 0; done < length;) {
    // For example, 600000 bytes go out as pieces of 262144, 262144 and 75712.
    const uint32_t piece = (length - done < kCopyPieceSize) ? length - done : kCopyPieceSize;
    if (std::fwrite(buffer + offset + done, piece, 1, outputStream) != 1) ReportFatalError(kErrorIo);
    done += piece;
  }
}

void CopyStoredMember(uint32_t size, bool write) {
  // Static, so the 256 KiB piece stays off the stack and is reused by every call.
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

void DecodeMemberToFile(uint32_t size, bool write) {
  ArchiveCrc::Reset();
  DecodeMember(size, MemberSink{TakeDecodedChunk, &write});
}
