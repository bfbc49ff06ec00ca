// The masked pass over the root needs how many symbols carry the current
// escape stamp and the sum of their root frequencies. This scan of the 256
// masks runs at most once per byte; with SSE2 it takes sixteen symbols a
// step with byte compares and sums of bytes, otherwise one at a time.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ContextModel {

struct MaskedRootSums {
  uint32_t count;      // symbols whose mask equals the stamp
  uint32_t frequency;  // the sum of their root frequencies
};

inline MaskedRootSums SumMaskedRootSymbols(const uint8_t (&masks)[256], const uint8_t (&frequencies)[256],
                                           uint8_t stamp) {
#if defined(__SSE2__)
  const __m128i stamps = _mm_set1_epi8(static_cast<char>(stamp));
  const __m128i zero = _mm_setzero_si128();
  __m128i counts = zero;  // per byte lane: minus the masked symbols seen (at most 16)
  __m128i sums = zero;    // two 64-bit lanes of frequency sums
  for (uint32_t i = 0; i < 256; i += 16) {
    const __m128i masked = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + i)), stamps);
    counts = _mm_add_epi8(counts, masked);  // a match is 0xFF, that is minus one
    const __m128i taken = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(frequencies + i)), masked);
    sums = _mm_add_epi64(sums, _mm_sad_epu8(taken, zero));
  }
  const __m128i countSums = _mm_sad_epu8(_mm_sub_epi8(zero, counts), zero);
  const uint32_t count = static_cast<uint32_t>(_mm_cvtsi128_si32(countSums) +
                                               _mm_cvtsi128_si32(_mm_unpackhi_epi64(countSums, countSums)));
  const uint32_t frequency =
      static_cast<uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
  return {count, frequency};
#else
  MaskedRootSums result{0, 0};
  // Written for the vectoriser: a byte compare and a select per symbol.
  for (uint32_t symbol = 0; symbol < 256; ++symbol) {
    const bool isMasked = masks[symbol] == stamp;
    result.count += isMasked ? 1u : 0u;
    result.frequency += isMasked ? frequencies[symbol] : 0u;
  }
  return result;
#endif
}

}  // namespace ContextModel
