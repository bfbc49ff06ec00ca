// The encoder's own invariants. A broken one is a bug in the builder, not a
// property of its input: the tool stops with the reason rather than write a
// stream that the program could not read.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void EncoderCheck(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "encoder: %s\n", what);
  std::abort();
}
