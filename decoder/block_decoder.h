// One block: its header, the model that fills the block buffer and the
// filter that restores it (see decoder/stream_format.h for the modes).
#pragma once

// Reads the block header, runs the mode's model and filter on
// blockState.buffer and advances blockState.memberOffset by the block's
// final length. A block longer than the format allows, an x86 block shorter
// than its trailer, or a mode without a decoder ends the process with
// kErrorDamagedStream.
void DecodeBlock();
