#pragma once

#include <cstdint>

namespace bloomlet::net {

// Rotations of the MERSENNE cipher family. Byte rotations take shifts 0 to 8
// (only the low three bits count), 16-bit ones shifts 0 to 16.
struct Bitwise {
  static constexpr std::uint8_t rotl(std::uint8_t b, int shift) {
    shift &= 7;
    return static_cast<std::uint8_t>((b << shift) | (b >> (8 - shift)));
  }
  static constexpr std::uint8_t rotr(std::uint8_t b, int shift) {
    shift &= 7;
    return static_cast<std::uint8_t>((b >> shift) | (b << (8 - shift)));
  }
  static constexpr std::int16_t rotl(std::int16_t s, int shift) {
    const auto u = static_cast<std::uint16_t>(s);
    shift &= 15;
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>((u << shift) | (u >> (16 - shift))));
  }
  static constexpr std::int16_t rotr(std::int16_t s, int shift) {
    const auto u = static_cast<std::uint16_t>(s);
    shift &= 15;
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>((u >> shift) | (u << (16 - shift))));
  }
  static constexpr int ShortToUnsignedInt(std::int16_t x) { return x & 0xFFFF; }
  static constexpr int ByteToUnsignedInt(std::uint8_t x) { return x & 0xFF; }
};

}  // namespace bloomlet::net
