// Chunk and block framing: hand-made headers and streams of our encoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/member_output.h"
#include "base/archive_crc.h"
#include "base/byte_source.h"
#include "decoder/block_state.h"
#include "decoder/stream_decoder.h"
#include "decoder/stream_format.h"
#include "decoder/x86_filter.h"
#include "stream_test_support.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/member_encoder.h"
#include "tools/encoder/range_encoder.h"
#include "tools/encoder/stream_writer.h"

namespace {

using namespace testing_support;

// Passed to the decoder for every hand-made chunk here; the framing under test does not depend on
// it.
constexpr uint8_t kMethod = 3;
constexpr uint8_t kPairsMode = 0x60;

// A chunk made by hand: the header, then blocks of mode 0x60 whose bytes
// are all zero (with a fresh mode-6 model each is eight uniform bits).
struct HandBlock {
  uint8_t mode;
  uint32_t length;  // L in the header
  // This may differ from length, so a header can promise more bytes than follow it, or fewer.
  uint32_t coded;   // zero bytes actually coded after the header
};

// The header takes chunk length A, the LZP flag and the coded length; each block gets its header
// followed by `coded` zero bytes, each an 8-bit uniform field, and Flush ends the range coder
// output.
std::vector<uint8_t> HandChunk(uint32_t length, bool lzp, uint32_t codedLength, const std::vector<HandBlock>& blocks) {
  std::vector<uint8_t> out;
  RangeEncoder encoder(out);
  encoder.Start();
  WriteChunkHeader(encoder, length, lzp, codedLength);
  for (const HandBlock& block : blocks) {
    WriteBlockHeader(encoder, block.mode, block.length);
    for (uint32_t i = 0; i < block.coded; ++i) encoder.EncodeUniform(0, 8);
  }
  encoder.Flush();
  return out;
}

TEST(Framing, MemberOfSizeZeroReadsNoByte) {
  std::vector<uint8_t> nothing;
  // Starting at 99 proves the decoder itself writes 0 for a member of size zero.
  size_t consumed = 99;
  EXPECT_EQ(DecodeMemberCrc(nothing, kMethod, 0, &consumed), 0u);
  EXPECT_EQ(consumed, 0u);
  EXPECT_EQ(EncodeMember(nullptr, 0, StreamOptions{}).size(), 0u);
}

TEST(Framing, ChunkHeaderFieldsAreUniformFieldsInOrder) {
  // A = 0x123456 would need more than 24 bits: take the largest values
  // each field can carry, and a small one, and read them back field by field.
  struct Case {
    uint32_t length;
    bool lzp;
    uint32_t codedLength;
  };
  // 16383 is the largest value the low 14-bit field carries and 16384 the first to put a 1 in the
  // high field; the coded length is written only when lzp is set.
  const Case cases[] = {{0, false, 0}, {1, false, 0}, {16383, false, 0}, {16384, true, 5},
                        {kMaxChunkLength, true, kMaxChunkLength}, {1000, true, 0}};
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    RangeEncoder encoder(out);
    encoder.Start();
    WriteChunkHeader(encoder, c.length, c.lzp, c.codedLength);
    WriteBlockHeader(encoder, 0xA5, kMaxBlockLength);
    encoder.Flush();
    UseMemoryByteSource(out.data(), out.size());
    rangeDecoder.Start();
    // From these widths, chunk lengths fit in 24 bits (14 + 10) and block lengths in 19 bits (14 +
    // 5), with an 8-bit mode before each block length.
    EXPECT_EQ(rangeDecoder.DecodeUniform(14), c.length & 0x3FFF);
    EXPECT_EQ(rangeDecoder.DecodeUniform(10), c.length >> 14);
    EXPECT_EQ(rangeDecoder.DecodeUniform(1), c.lzp ? 1u : 0u);
    if (c.lzp) {
      EXPECT_EQ(rangeDecoder.DecodeUniform(14), c.codedLength & 0x3FFF);
      EXPECT_EQ(rangeDecoder.DecodeUniform(10), c.codedLength >> 14);
    }
    EXPECT_EQ(rangeDecoder.DecodeUniform(8), 0xA5u);
    EXPECT_EQ(rangeDecoder.DecodeUniform(14), kMaxBlockLength & 0x3FFF);
    EXPECT_EQ(rangeDecoder.DecodeUniform(5), kMaxBlockLength >> 14);
    // Reading the fields back uses exactly the bytes the encoder wrote.
    EXPECT_EQ(MemoryBytesConsumed(), out.size());
  }
}

TEST(Framing, BlocksOfLengthZeroAndAnEmptyChunkDecode) {
  // A = 3: an empty block, then a block of 3 zero bytes.
  std::vector<uint8_t> coded = HandChunk(3, false, 0, {{kPairsMode, 0, 0}, {kPairsMode, 3, 3}});
  size_t consumed = 0;
  EXPECT_EQ(DecodeGroupBytes(coded, kMethod, 3, &consumed), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_EQ(consumed, coded.size());
  // memberOffset advances by the bytes decoded, so it is 3 after this chunk.
  EXPECT_EQ(blockState.memberOffset, 3u);

  // A = 0 with no blocks: the chunk ends right after its header.
  std::vector<uint8_t> empty = HandChunk(0, false, 0, {});
  EXPECT_EQ(DecodeGroupBytes(empty, kMethod, 0, &consumed).size(), 0u);
  EXPECT_EQ(consumed, empty.size());
}

TEST(Framing, LastBlockMayRunIntoTheHeadroomButNotPastIt) {
  // A = 5 and one block of L bytes: the chunk buffer holds 5 + 10,000.
  std::vector<uint8_t> fits = HandChunk(5, false, 0, {{kPairsMode, 5 + kChunkHeadroom, 5 + kChunkHeadroom}});
  // FatalMessageOf returns an empty string when the call ends with no fatal error.
  EXPECT_EQ(FatalMessageOf([&] { EXPECT_EQ(DecodeGroupBytes(fits, kMethod, 5).size(), 5u); }), "");

  std::vector<uint8_t> overruns =
      HandChunk(5, false, 0, {{kPairsMode, 6 + kChunkHeadroom, 6 + kChunkHeadroom}});
  EXPECT_EQ(FatalMessageOf([&] { DecodeGroupBytes(overruns, kMethod, 5); }), "Header damage encountered!");
}

TEST(Framing, ChunkLongerThanTheRestOfItsMemberIsFatal) {
  std::vector<uint8_t> coded = HandChunk(10, false, 0, {{kPairsMode, 10, 10}});
  // The header promises 10 bytes; with only 9 left in the member it is refused, and with 10 it
  // decodes.
  EXPECT_EQ(FatalMessageOf([&] { DecodeMemberCrc(coded, kMethod, 9); }), "Header damage encountered!");
  EXPECT_EQ(FatalMessageOf([&] { DecodeMemberCrc(coded, kMethod, 10); }), "");
}

TEST(Framing, X86BlockShorterThanItsTrailerIsFatal) {
  // Every x86 block length from 0 up to kX86TrailingBytes - 1 is refused, before any of its bytes
  // are used.
  for (uint32_t length = 0; length < kX86TrailingBytes; ++length) {
    std::vector<uint8_t> coded = HandChunk(1, false, 0, {{0x20, length, length}});
    EXPECT_EQ(FatalMessageOf([&] { DecodeGroupBytes(coded, kMethod, 1); }), "Header damage encountered!")
        << length;
  }
}

TEST(Framing, MethodsWithoutModelParametersAreRefused) {
  std::vector<uint8_t> coded = HandChunk(1, false, 0, {{kPairsMode, 1, 1}});
  // These method numbers have no model parameters; member and group decoding both refuse them with
  // the same message.
  for (int method : {0, 7, 8, 255}) {
    EXPECT_EQ(FatalMessageOf([&] { DecodeMemberCrc(coded, static_cast<uint8_t>(method), 1); }),
              "Archive created with other Vemo version!")
        << method;
    EXPECT_EQ(FatalMessageOf([&] { DecodeGroupBytes(coded, static_cast<uint8_t>(method), 1); }),
              "Archive created with other Vemo version!")
        << method;
  }
}

TEST(Framing, HeaderFieldAtOrAboveItsTotalIsFatal) {
  // Start loads FF FF FF FF: the first 14-bit field gives 16384, the total.
  std::vector<uint8_t> coded = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(FatalMessageOf([&] { DecodeMemberCrc(coded, kMethod, 1); }), "Header damage encountered!");
}

TEST(Framing, CompressedDataEndingEarlyIsUnexpectedEnd) {
  std::vector<uint8_t> bytes = sample::RussianText(3000, 7);
  StreamOptions options;
  options.planner = FixedBlocks(kPairsMode, 1000);
  std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
  // Every cut gives the same message instead of wrong bytes, from empty input to one byte short.
  for (size_t cut : {size_t(0), size_t(3), size_t(4), coded.size() / 2, coded.size() - 1}) {
    std::vector<uint8_t> shorter(coded.begin(), coded.begin() + cut);
    EXPECT_EQ(FatalMessageOf([&] { DecodeMemberCrc(shorter, kMethod, 3000); }), "Unexpected end of file!") << cut;
  }
}

TEST(Framing, SeveralChunksRestartTheDecoderButNotTheModels) {
  // Small chunks in the test; the models adapt across them, so a decoder
  // that reset them per chunk would give other bytes.
  std::vector<uint8_t> bytes = sample::RussianText(50000, 11);
  // 16384 is the first length needing the high length field; 49999 leaves a second chunk of one
  // byte.
  for (uint32_t chunk : {1u, 4095u, 16384u, 49999u}) {
    StreamOptions options;
    options.maxChunkLength = chunk;
    options.planner = FixedBlocks(kPairsMode, 3000);
    std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
    size_t consumed = 0;
    EXPECT_EQ(DecodeMemberCrc(coded, kMethod, 50000, &consumed), Crc32(bytes)) << chunk;
    EXPECT_EQ(consumed, coded.size());
    EXPECT_EQ(blockState.memberOffset, 50000u) << "the member offset counts across chunks";
  }
}

TEST(Framing, MemberLargerThanOneChunkTakesSeveral) {
  // One more than the largest chunk forces at least two chunks.
  const size_t size = kMaxChunkLength + 1000;
  std::vector<uint8_t> bytes = sample::RussianText(size, 5);
  StreamOptions options;
  options.planner = FixedBlocks(kPairsMode, kMaxBlockLength);
  std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
  size_t consumed = 0;
  EXPECT_EQ(DecodeMemberCrc(coded, kMethod, static_cast<uint32_t>(size), &consumed), Crc32(bytes));
  EXPECT_EQ(consumed, coded.size());
  EXPECT_EQ(blockState.memberOffset, size);
}

TEST(Framing, MemberChunksAreWrittenWhole) {
  std::vector<uint8_t> bytes = sample::RussianText(3000, 2);
  StreamOptions options;
  options.maxChunkLength = 1000;
  options.planner = FixedBlocks(kPairsMode, 400);
  std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
  std::string path = std::string(ZORVIK_BINARY_DIR) + "/stream-member-output.bin";
  ASSERT_TRUE(OpenMemberOutput(path.c_str()));
  UseMemoryByteSource(coded.data(), coded.size());
  // The method must be set before decoding starts; the archive CRC is checked against the CRC of
  // the input.
  SetStreamMethod(options.method);
  DecodeMemberToFile(3000, true);
  CloseMemberOutput();
  EXPECT_EQ(ArchiveCrc::Value(), Crc32(bytes));
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // The buffer is larger than the 3000 bytes expected, so any extra bytes written would show up as
  // a length mismatch.
  std::vector<uint8_t> written(4000);
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::fclose(file);
  std::remove(path.c_str());
  EXPECT_EQ(written, bytes);
}

#ifndef _WIN32
TEST(Framing, FailedWriteOfAChunkIsAnIoError) {
  // A chunk larger than the stream buffer goes to the device at once, and
  // /dev/full refuses it.
  std::vector<uint8_t> bytes = sample::Noise(600000, 3);
  StreamOptions options;
  options.planner = FixedBlocks(kPairsMode, kMaxBlockLength);
  std::vector<uint8_t> coded = EncodeMember(bytes.data(), bytes.size(), options);
  // Opening the device succeeds; only the write of the chunk fails.
  ASSERT_TRUE(OpenMemberOutput("/dev/full"));
  UseMemoryByteSource(coded.data(), coded.size());
  SetStreamMethod(options.method);
  EXPECT_EQ(FatalMessageOf([] { DecodeMemberToFile(600000, true); }), "I/O error");
  CloseMemberOutput();
}
#endif

TEST(Framing, DecodeGroupStartsTheMemberOffsetAfresh) {
  std::vector<uint8_t> bytes = sample::Noise(2000, 3);
  StreamOptions options;
  options.planner = FixedBlocks(kPairsMode, 700);
  std::vector<uint8_t> member = EncodeMember(bytes.data(), bytes.size(), options);
  // The group covers only the first 1500 bytes, so its offset can be told apart from the member's
  // 2000.
  std::vector<uint8_t> group = EncodeGroup(bytes.data(), 1500, options);
  DecodeMemberCrc(member, kMethod, 2000);
  EXPECT_EQ(blockState.memberOffset, 2000u);
  std::vector<uint8_t> decoded = DecodeGroupBytes(group, kMethod, 1500);
  // The offset is 1500, not 3500, so group decoding restarted it instead of going on from the
  // member.
  EXPECT_EQ(blockState.memberOffset, 1500u);
  EXPECT_EQ(DecodedGroupLength(), 1500u);
  EXPECT_EQ(decoded, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 1500));
}

}  // namespace
