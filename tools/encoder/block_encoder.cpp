/*
 * Encodes one block at a time for a member. BeginMemberModels resets the per-member models and
 * initialises the single context model for the method. Each EncodeBlock checks that the block fits
 * its mode, applies the mode's forward transform through StoredBlock, writes the header with the
 * transformed length, and codes the bytes with the model the mode selects. EndMemberModels
 * releases the context model, so Begin and End must bracket a member's blocks.
 */
#include "tools/encoder/block_encoder.h"

#include <vector>

#include "decoder/method_table.h"
#include "decoder/stream_format.h"
#include "decoder/text_filter.h"
#include "decoder/x86_filter.h"
#include "models/context_model.h"
#include "tools/encoder/channel_encoder.h"
#include "tools/encoder/context_model_encoder.h"
#include "tools/encoder/encoder_check.h"
#include "tools/encoder/mode6_encoder.h"
#include "tools/encoder/order0_encoder.h"
#include "tools/encoder/stream_writer.h"
#include "tools/encoder/text_encoder.h"
#include "tools/encoder/x86_encoder.h"

namespace {

// Text kinds 1 to 3 have capital forms; the others only mark nothing.
unsigned TextKindOf(uint8_t mode) { return (mode & kTextKindMask) + 1u; }

// The bytes of a text block after its first two preparation steps, which
// the decoder's letter-group expansion produces beside the stored block.
std::vector<uint8_t> TextBeforeFragments(uint8_t mode, const uint8_t* data, uint32_t size) {
  std::vector<uint8_t> text(data, data + size);
  // Line starts are inserted before capitals are marked, in the order of the first two preparation
  // steps.
  if (mode & kTextLineStartBit) text = InsertLineStarts(text.data(), static_cast<uint32_t>(text.size()));
  return MarkCapitals(text.data(), static_cast<uint32_t>(text.size()), TextKindOf(mode));
}

}  // namespace

void BeginMemberModels(MemberModels& models, uint8_t method) {
  EncoderCheck(IsModelMethod(method), "method without model parameters");
  models.mode6.Reset();
  models.order0.Reset();
  // Model order and memory come from tables indexed by the method, and the cut-off flag is set
  // only for kCutOffMethod.
  ContextModel::Init(ModelOrder[method], ModelMemoryMiB[method], method == kCutOffMethod);
  models.memberOffset = 0;
}

void EndMemberModels(MemberModels&) { ContextModel::Release(); }

std::vector<uint8_t> StoredBlock(uint8_t mode, const uint8_t* data, uint32_t size, uint32_t memberOffset) {
  switch (BlockKindOf(mode)) {
    case kBlockText:
      return PrepareTextBlock(mode, data, size);
    case kBlockX86:
      return PrepareX86Block(data, size, memberOffset);
    case kBlockChannels:
    case kBlockSorted:
    case kBlockPredicted:
      return PrepareChannelBlock(mode, data, size);
    default:
      // Any other kind, kBlockPairs included, is coded as a plain copy of the input bytes.
      return std::vector<uint8_t>(data, data + size);
  }
}

bool BlockFits(uint8_t mode, const uint8_t* data, uint32_t size) {
  switch (BlockKindOf(mode)) {
    case kBlockText: {
      std::vector<uint8_t> stored = PrepareTextBlock(mode, data, size);
      // The stored length is checked against kMaxBlockLength before the decoder's buffer check
      // runs.
      if (stored.size() > kMaxBlockLength) return false;
      // Without letter groups the stored block is its own expansion.
      uint64_t expanded = TextKindOf(mode) == 1 ? TextBeforeFragments(mode, data, size).size() : stored.size();
      return TextBlockFits(stored.size(), expanded, kBlockBufferSize);
    }
    case kBlockX86:
      // The trailer of the x86 filter counts against the limit, so the input must leave room for
      // kX86TrailingBytes.
      return size <= kMaxBlockLength - kX86TrailingBytes;
    default:
      return size <= kMaxBlockLength;
  }
}

void EncodeBlock(RangeEncoder& encoder, MemberModels& models, uint8_t mode, const uint8_t* data,
                 uint32_t size) {
  EncoderCheck(BlockFits(mode, data, size), "block does not fit its mode");
  std::vector<uint8_t> stored = StoredBlock(mode, data, size, models.memberOffset);
  uint32_t length = static_cast<uint32_t>(stored.size());
  WriteBlockHeader(encoder, mode, length);
  // Sorted and predicted blocks use the order-0 coder and pairs use mode6. Text, x86, channel and
  // plain blocks go to the shared context model.
  switch (BlockKindOf(mode)) {
    case kBlockSorted:
      EncodeSortedBlock(encoder, models.order0, stored.data(), length);
      break;
    case kBlockPredicted:
      EncodeOrder0Block(encoder, models.order0, stored.data(), length);
      break;
    case kBlockPairs:
      Mode6Encode(encoder, models.mode6, stored.data(), length);
      break;
    default:
      ContextModelEncodeBytes(encoder, stored.data(), length);
      break;
  }
  // The offset advances by the input size, not the stored length, because StoredBlock's
  // memberOffset counts untransformed bytes.
  models.memberOffset += size;
}
