/*
 * Totals the bytes in 32 bits, then keeps the low 16, so 70,000 comes out as 4,464.
 */
#include "net/checksum_calculator.h"

namespace bloomlet::net {

std::int16_t ChecksumCalculator::calculate(std::span<const Byte> payload) {
  std::uint32_t sum = 0;
  for (std::size_t i = 2; i < payload.size(); ++i) {
    sum += payload[i];
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(sum));
}

}  // namespace bloomlet::net
