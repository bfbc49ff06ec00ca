/*
 * Per-method model order and memory in MiB; methods 0 and 7 hold zeros.
 */
#include "decoder/method_table.h"

const uint8_t ModelOrder[kMethodCount] = {0, 3, 4, 7, 9, 11, 14, 0};
const uint8_t ModelMemoryMiB[kMethodCount] = {0, 5, 12, 25, 44, 60, 70, 0};
