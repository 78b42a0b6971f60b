/*
 * Unmasks a payload in 32-byte AVX2 steps; the key pattern stays the same from step to step while
 * the countdown falls by the stride.
 */
#include "net/payload_unmask.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace bloomlet::net {

__attribute__((target("avx2"))) void PayloadUnmask::WideBlocks(const Byte* key, unsigned k,
                                                               unsigned n, Byte* out) {
  // Reads 16 bytes although the key has at most 9; the picks stay below k, so the payload bytes
  // loaded behind the key are never used.
  const __m128i keyBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
  const __m256i picks =
      _mm256_load_si256(reinterpret_cast<const __m256i*>(detail::kUnmaskPicks[k].bytes.data()));
  const __m256i keys = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(keyBytes), picks);
  const __m256i ramp =
      _mm256_load_si256(reinterpret_cast<const __m256i*>(detail::kUnmaskPicks[0].bytes.data()));
  const Byte stride = detail::kUnmaskShapes[k].wideStride;
  const __m256i step = _mm256_set1_epi8(static_cast<char>(stride));
  __m256i count = _mm256_sub_epi8(_mm256_set1_epi8(static_cast<char>(n)), ramp);
  const Byte* payload = key + k;
  const Byte* const end = payload + n;
  for (; payload < end; payload += stride, out += stride) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(payload));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_xor_si256(block, _mm256_xor_si256(keys, count)));
    // With k = 3 the stride is 30: byte 30 takes key[0] again and the count n - 30.
    count = _mm256_sub_epi8(count, step);
  }
}

}  // namespace bloomlet::net
#endif
