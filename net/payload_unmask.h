#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/bytes.h"

namespace bloomlet::net {
namespace detail {

__extension__ typedef unsigned __int128 Wide;
inline constexpr unsigned kLongestUnmaskKey = 9;

// Per key length: the key's bits, copies of it filling 16 bytes, and the
// strides of 16- and 32-byte steps.
struct UnmaskShape {
  Wide mask = 0;
  Wide copies = 0;
  Byte narrowStride = 0;
  Byte wideStride = 0;
};
constexpr std::array<UnmaskShape, kLongestUnmaskKey + 1> MakeUnmaskShapes() {
  std::array<UnmaskShape, kLongestUnmaskKey + 1> shapes{};
  for (unsigned k = 1; k <= kLongestUnmaskKey; ++k) {
    UnmaskShape& shape = shapes[k];
    shape.mask = (Wide{1} << (8 * k)) - 1;
    for (unsigned at = 0; at < 16; at += k)
      shape.copies |= Wide{1} << (8 * at);
    shape.narrowStride = static_cast<Byte>(16 / k * k);
    shape.wideStride = static_cast<Byte>(32 / k * k);
  }
  return shapes;
}
inline constexpr std::array<UnmaskShape, kLongestUnmaskKey + 1> kUnmaskShapes = MakeUnmaskShapes();

// Row k: the byte of the key that each byte of a 32-byte step takes, t mod k,
// for a shuffle within each 16-byte half. Row 0: t itself.
struct alignas(32) UnmaskPick {
  std::array<char, 32> bytes{};
};
constexpr std::array<UnmaskPick, kLongestUnmaskKey + 1> MakeUnmaskPicks() {
  std::array<UnmaskPick, kLongestUnmaskKey + 1> picks{};
  for (unsigned t = 0; t < 32; ++t)
    picks[0].bytes[t] = static_cast<char>(t);
  for (unsigned k = 1; k <= kLongestUnmaskKey; ++k) {
    for (unsigned t = 0; t < 32; ++t)
      picks[k].bytes[t] = static_cast<char>(t % k);
  }
  return picks;
}
inline constexpr std::array<UnmaskPick, kLongestUnmaskKey + 1> kUnmaskPicks = MakeUnmaskPicks();

}  // namespace detail

// The Q7KCRYPT payload of n bytes that follows a key of k bytes (1 to 9),
// deciphered in whole vector steps: out[i] = payload[i] ^ key[i mod k] ^ (n - i).
// Each step starts at key phase 0, so steps advance by a multiple of k and
// overlap a little; the next step rewrites what a step wrote past its stride.
class PayloadUnmask {
 public:
  static constexpr unsigned kLongestKey = detail::kLongestUnmaskKey;
  // Bytes past the payload, and past out + n, that a step may read and write.
  static constexpr std::size_t kOverrun = 32;

  // The widest steps the processor has. `out` does not overlap the frame.
  static void Blocks(const Byte* key, unsigned k, unsigned n, Byte* out) {
    if (WideBlocksAvailable()) {
      WideBlocks(key, k, n, out);
    } else {
      NarrowBlocks(key, k, n, out);
    }
  }

  // 16-byte steps, with the instructions every processor has.
  static void NarrowBlocks(const Byte* key, unsigned k, unsigned n, Byte* out) {
    using Lanes = Byte __attribute__((vector_size(16)));
    using Halves = std::uint64_t __attribute__((vector_size(16)));
    const detail::UnmaskShape& shape = detail::kUnmaskShapes[k];
    detail::Wide bits = 0;
    std::memcpy(&bits, key, sizeof bits);
    bits = (bits & shape.mask) * shape.copies;
    const Halves halves{static_cast<std::uint64_t>(bits), static_cast<std::uint64_t>(bits >> 64)};
    const Lanes keys = reinterpret_cast<const Lanes&>(halves);
    const Byte stride = shape.narrowStride;
    const Byte* payload = key + k;
    const Byte* const end = payload + n;
    Lanes count =
        static_cast<Byte>(n) - Lanes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (; payload < end; payload += stride, out += stride) {
      Lanes block;
      std::memcpy(&block, payload, sizeof block);
      block ^= keys ^ count;
      std::memcpy(out, &block, sizeof block);
      count -= stride;
    }
  }

#if defined(__x86_64__)
  static bool WideBlocksAvailable() {
    return kHasAvx2;
  }
  // 32-byte steps; only where WideBlocksAvailable().
  static void WideBlocks(const Byte* key, unsigned k, unsigned n, Byte* out);

 private:
  static inline const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
#else
  static constexpr bool WideBlocksAvailable() {
    return false;
  }
  static void WideBlocks(const Byte* key, unsigned k, unsigned n, Byte* out) {
    NarrowBlocks(key, k, n, out);
  }
#endif
};

}  // namespace bloomlet::net
