/*
 * Keeps a block of N state words that the constructor fills from the seed; generate() hands out
 * one tempered word per call and rewrites the whole block once it is used up.
 */
#include "net/mersenne_twister_engine.h"

namespace bloomlet::net {

MersenneTwisterEngine::MersenneTwisterEngine(std::uint32_t seed) {
  mt[0] = seed;
  for (std::uint32_t i = 1; i < N; ++i) {
    mt[i] = 69069u * mt[i - 1];
  }
  index = N;
}

std::int64_t MersenneTwisterEngine::generate() {
  if (index >= N) {
    const auto twist = [this](std::uint32_t i, std::uint32_t next, std::uint32_t far) {
      const std::uint32_t y = (mt[i] & UPPER_MASK) | (mt[next] & LOWER_MASK);
      mt[i] = mt[far] ^ (y >> 1) ^ ((y & 1u) != 0 ? MATRIX_A : 0u);
    };
    std::uint32_t k = 0;
    for (; k < N - M; ++k)
      twist(k, k + 1, k + M);
    // From k = 227 on, k + M passes the end, so the far word wraps to one already renewed in this
    // pass: 227 + 397 - 624 = 0.
    for (; k < N - 1; ++k)
      twist(k, k + 1, k + M - N);
    twist(N - 1, 0, M - 1);
    index = 0;
  }
  std::uint32_t y = mt[index++];
  y ^= temperingShiftU(y);
  y ^= temperingShiftS(y) & TEMPERING_MASK_B;
  y ^= temperingShiftT(y) & TEMPERING_MASK_C;
  y ^= temperingShiftL(y);
  return y;
}

}  // namespace bloomlet::net
