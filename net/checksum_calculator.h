#pragma once

#include <cstdint>
#include <span>

#include "base/bytes.h"

namespace bloomlet::net {

struct ChecksumCalculator {
  // Sum of the bytes from index 2 on (the size word is skipped), modulo 65,536.
  static std::int16_t calculate(std::span<const Byte> payload);
};

}  // namespace bloomlet::net
