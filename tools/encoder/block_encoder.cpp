#include "tools/encoder/block_encoder.h"

#include "decoder/method_table.h"
#include "decoder/stream_format.h"
#include "models/context_model.h"
#include "tools/encoder/context_model_encoder.h"
#include "tools/encoder/encoder_check.h"
#include "tools/encoder/mode6_encoder.h"
#include "tools/encoder/stream_writer.h"

void BeginMemberModels(MemberModels& models, uint8_t method) {
  EncoderCheck(IsModelMethod(method), "method without model parameters");
  models.mode6.Reset();
  models.order0.Reset();
  ContextModel::Init(ModelOrder[method], ModelMemoryMiB[method], method == kCutOffMethod);
  models.memberOffset = 0;
}

void EndMemberModels(MemberModels&) { ContextModel::Release(); }

bool IsEncodableMode(uint8_t mode) {
  uint8_t kind = BlockKindOf(mode);
  return kind == kBlockPlain || kind == kBlockPairs || kind > kBlockPairs;
}

bool BlockFits(uint8_t mode, const uint8_t*, uint32_t size) {
  switch (BlockKindOf(mode)) {
    default:
      return size <= kMaxBlockLength;
  }
}

void EncodeBlock(RangeEncoder& encoder, MemberModels& models, uint8_t mode, const uint8_t* data,
                 uint32_t size) {
  EncoderCheck(IsEncodableMode(mode), "block mode without an encoder");
  EncoderCheck(BlockFits(mode, data, size), "block does not fit its mode");
  switch (BlockKindOf(mode)) {
    case kBlockPairs:
      WriteBlockHeader(encoder, mode, size);
      Mode6Encode(encoder, models.mode6, data, size);
      break;
    default:
      WriteBlockHeader(encoder, mode, size);
      ContextModelEncodeBytes(encoder, data, size);
      break;
  }
  models.memberOffset += size;
}
