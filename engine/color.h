/*
 * A plain RGBA value, opaque white by default, whose equality compares the channels exactly,
 * without tolerance.
 */
#pragma once

#include <cstdint>

namespace bloomlet::engine {

// A tint with channels from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   std::uint8_t a = 255) {
    // 255 becomes exactly 1, and 128 about 0.502.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace bloomlet::engine
