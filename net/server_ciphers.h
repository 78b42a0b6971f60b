#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace bloomlet::net {

// A byte cipher: same-length output for (data, code).
using ByteCipher = Bytes (*)(const Bytes& data, std::int16_t code);

// The ten byte ciphers of the MERSENNE context; k = code & 7. All but NONE
// work on a copy. Inverse pairs: ROTL/ROTR, SHIFTING_PLUS/SHIFTING_MINUS,
// SHIFTING_PLUS_CODE/SHIFTING_MINUS_CODE; the others are their own inverses.
struct ServerCiphers {
  static Bytes CloneA(const Bytes& a) { return a; }

  static Bytes NONE(const Bytes& data, std::int16_t code);
  static Bytes TWIDDLE(const Bytes& data, std::int16_t code);
  static Bytes REVERSE(const Bytes& data, std::int16_t code);
  static Bytes ROTL(const Bytes& data, std::int16_t code);
  static Bytes ROTR(const Bytes& data, std::int16_t code);
  static Bytes ROTL4(const Bytes& data, std::int16_t code);
  static Bytes SHIFTING_PLUS(const Bytes& data, std::int16_t code);
  static Bytes SHIFTING_MINUS(const Bytes& data, std::int16_t code);
  static Bytes SHIFTING_PLUS_CODE(const Bytes& data, std::int16_t code);
  static Bytes SHIFTING_MINUS_CODE(const Bytes& data, std::int16_t code);
};

}  // namespace bloomlet::net
