// The member file being written and the three ways member bytes reach it:
// slices of a group's buffer, stored bytes copied from the archive, and the
// chunks of a compressed member, which the stream decoder hands to the sink
// that DecodeMemberToFile gives it.
#pragma once

#include <cstdint>
#include <cstdio>

// The member file being written (nullptr outside a member or when testing).
FILE* MemberOutputStream();

// Creates (truncating) the member file at `path` for writing, with a
// 256 KiB stream buffer; false when it cannot be created, when `path` is a
// symbolic link or junction, and when it is the open archive itself (under
// any name: a hard link or another spelling), which stays untouched.
bool OpenMemberOutput(const char* path);

// Closes the member file, if one is open (also after a fatal error, for
// tests that survive the fatal path).
void CloseMemberOutput();

// Runs ArchiveCrc (from a reset) over `length` bytes at buffer + offset and,
// when write is set, writes them to the member file in pieces of 256 KiB; a
// failed write is "I/O error".
void WriteMemberSlice(const uint8_t* buffer, uint32_t offset, uint32_t length, bool write);

// Runs ArchiveCrc (from a reset) over the next `size` bytes of the archive
// stream and, when write is set, copies them to the member file, in 256 KiB
// pieces; a failed read or write is "I/O error", reported after the
// archive is closed and deleted.
void CopyStoredMember(uint32_t size, bool write);

// Decodes a compressed member of `size` bytes from the current byte source
// (SetStreamMethod and the source set by the caller): ArchiveCrc runs (from
// a reset) over every chunk, and when write is set each chunk is written to
// the member file in one write; a failed write is "I/O error".
void DecodeMemberToFile(uint32_t size, bool write);
