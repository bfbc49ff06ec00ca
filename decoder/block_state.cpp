/*
 * Defines the single process-wide BlockState that the framing, models and filters share.
 */
#include "decoder/block_state.h"

BlockState blockState;
