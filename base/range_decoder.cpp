/*
 * Defines the one process-wide range decoder that the header declares.
 */
#include "base/range_decoder.h"

RangeDecoder rangeDecoder;
