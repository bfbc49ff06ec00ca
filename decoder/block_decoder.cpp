#include "decoder/block_decoder.h"

#include "base/fatal_error.h"
#include "decoder/block_state.h"
#include "decoder/channel_filter.h"
#include "decoder/header_field.h"
#include "decoder/stream_format.h"
#include "decoder/text_filter.h"
#include "decoder/x86_filter.h"
#include "models/block_sort.h"
#include "models/context_model.h"
#include "models/mode6_model.h"
#include "models/order0_coder.h"

namespace {

// Fills the block buffer with the model that the mode's high nibble names.
// Modes 4 and 5 code two symbols more than the block's length; they stay
// behind the block (the block-sort seeds, or nothing that is read).
void RunBlockModel(uint8_t kind, uint32_t length) {
  uint8_t* buffer = blockState.buffer;
  switch (kind) {
    case kBlockSorted:
      order0Coder.Decode(buffer, length + kOrder0ExtraSymbols);
      InvertBlockSort(buffer, length);
      break;
    case kBlockPredicted:
      order0Coder.Decode(buffer, length + kOrder0ExtraSymbols);
      break;
    case kBlockPairs:
      mode6Model.Decode(buffer, length);
      break;
    default:  // 0 to 3 and 7 to 15
      ContextModel::DecodeBytes(buffer, length);
      break;
  }
}

// Restores the block with the filter that the mode names; returns the
// block's final length.
uint32_t RunBlockFilter(uint8_t mode, uint32_t length) {
  uint8_t* buffer = blockState.buffer;
  switch (BlockKindOf(mode)) {
    case kBlockText:
      return UndoTextFilter(mode, buffer, length, kBlockBufferSize);
    case kBlockX86:
      return UndoX86Filter(buffer, length, blockState.memberOffset);
    case kBlockChannels:
    case kBlockSorted:
    case kBlockPredicted:
      UndoChannelFilter(mode, buffer, length, kBlockBufferSize);
      return length;
    default:
      return length;
  }
}

}  // namespace

void DecodeBlock() {
  uint8_t mode = static_cast<uint8_t>(DecodeHeaderField(kBlockModeBits));
  uint32_t low = DecodeHeaderField(kBlockLengthLowBits);
  uint32_t high = DecodeHeaderField(kBlockLengthHighBits);
  uint32_t length = low + (high << kBlockLengthLowBits);
  blockState.mode = mode;
  blockState.length = length;

  uint8_t kind = BlockKindOf(mode);
  // The filter would drop more bytes than the block has.
  if (kind == kBlockX86 && length < kX86TrailingBytes) ReportFatalError(kErrorDamagedStream);

  RunBlockModel(kind, length);
  blockState.length = RunBlockFilter(mode, length);
  blockState.memberOffset += blockState.length;
}
