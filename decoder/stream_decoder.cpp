#include "decoder/stream_decoder.h"

#include "base/fatal_error.h"
#include "decoder/block_state.h"
#include "decoder/chunk_decoder.h"
#include "decoder/method_table.h"
#include "decoder/stream_format.h"
#include "models/context_model.h"
#include "models/mode6_model.h"
#include "models/order0_coder.h"

namespace {

// The length of the last group DecodeGroup handed over.
uint32_t groupLength = 0;

// The set-up of every member and group, in the order the models expect.
void SetUpMember() {
  uint8_t method = blockState.method;
  // Methods 0 and 7 (and bytes above 7) have no model parameters; a stream
  // under them cannot be decoded.
  if (!IsModelMethod(method)) ReportFatalError(kErrorUnknownMethod);
  mode6Model.Reset();
  order0Coder.Reset();
  ContextModel::Init(ModelOrder[method], ModelMemoryMiB[method], method == kCutOffMethod);
  blockState.memberOffset = 0;
}

}  // namespace

void SetStreamMethod(uint8_t method) { blockState.method = method; }

void DecodeMember(uint32_t size, const MemberSink& sink) {
  SetUpMember();
  uint32_t remaining = size;
  while (remaining != 0) {
    DecodedChunk chunk = DecodeChunk();
    // A chunk longer than the rest of its member would hand on bytes that
    // belong to nothing.
    if (chunk.length > remaining) ReportFatalError(kErrorDamagedStream);
    sink.take(sink.context, chunk.bytes, chunk.length);
    FreeUnfinishedChunk();
    remaining -= chunk.length;
  }
  ContextModel::Release();
}

uint8_t* DecodeGroup() {
  SetUpMember();
  groupLength = DecodeChunk().length;
  ContextModel::Release();
  return HandOverChunk();
}

uint32_t DecodedGroupLength() { return groupLength; }
