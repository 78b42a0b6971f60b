/*
 * Holds the state of a 32-bit Mersenne Twister: N words and the position of the next one to hand
 * out. Both belong to the object and change with each generate() call, so threads that share an
 * engine must take turns.
 */
#pragma once

#include <array>
#include <cstdint>

namespace bloomlet::net {

// MT19937 with the 1998 reference seeding (mt[i] = 69069 * mt[i - 1]), which
// differs from the later reference code (and from std::mt19937).
class MersenneTwisterEngine {
 public:
  static constexpr std::uint32_t N = 624;
  static constexpr std::uint32_t M = 397;
  static constexpr std::uint32_t MATRIX_A = 0x9908B0DF;
  // The two masks split a word into its top bit and its low 31 bits; a twist joins the top bit of
  // one word to the low bits of the next.
  static constexpr std::uint32_t UPPER_MASK = 0x80000000;
  static constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFF;
  static constexpr std::uint32_t TEMPERING_MASK_B = 0x9D2C5680;
  static constexpr std::uint32_t TEMPERING_MASK_C = 0xEFC60000;
  static constexpr std::uint32_t DEFAULT_SEED = 5489;

  MersenneTwisterEngine() : MersenneTwisterEngine(DEFAULT_SEED) {}
  explicit MersenneTwisterEngine(std::uint32_t seed);

  // The next output, 0 to 4,294,967,295.
  std::int64_t generate();

 private:
  static constexpr std::uint32_t temperingShiftU(std::uint32_t y) { return y >> 11; }
  static constexpr std::uint32_t temperingShiftS(std::uint32_t y) { return y << 7; }
  static constexpr std::uint32_t temperingShiftT(std::uint32_t y) { return y << 15; }
  static constexpr std::uint32_t temperingShiftL(std::uint32_t y) { return y >> 18; }

  std::array<std::uint32_t, N> mt{};
  // N marks the block as used up, so the first generate() call renews it before handing out a
  // word.
  std::uint32_t index = N;
};

}  // namespace bloomlet::net
