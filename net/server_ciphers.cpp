/*
 * Implements byte ciphers that share one signature and return a new buffer of the input's length.
 * Those that depend on the code hand a small byte function to PerByte as a template argument,
 * which applies it to each byte independently. The others ignore the code and either move bytes
 * around, swap the halves of each byte, or chain neighbouring bytes through sums and differences.
 */
#include "net/server_ciphers.h"

#include <algorithm>

#include "net/bitwise.h"

namespace bloomlet::net {
namespace {

// Wraps a per-byte function of (byte, k) into a byte cipher over a copy.
template <std::uint8_t (*Function)(std::uint8_t, int)>
Bytes PerByte(const Bytes& data, std::int16_t code) {
  Bytes out = ServerCiphers::CloneA(data);
  // Only the low three bits count, giving 0 to 7: code 9 acts as 1, and code -1 as 7.
  const int k = code & 7;
  for (Byte& b : out)
    b = Function(b, k);
  return out;
}

std::uint8_t RotateLeft(std::uint8_t b, int k) {
  return Bitwise::rotl(b, k);
}
std::uint8_t RotateRight(std::uint8_t b, int k) {
  return Bitwise::rotr(b, k);
}
std::uint8_t Plus(std::uint8_t b, int k) {
  // Wraps modulo 256, which lets Minus undo it: 254 + 5 gives 3, and 3 - 5 gives 254.
  return static_cast<std::uint8_t>(b + k);
}
std::uint8_t Minus(std::uint8_t b, int k) {
  return static_cast<std::uint8_t>(b - k);
}

template <std::uint8_t (*Rotation)(std::uint8_t, int)>
Bytes rotationCipher(const Bytes& data, std::int16_t code) {
  return PerByte<Rotation>(data, code);
}

template <std::uint8_t (*PlusOrMinus)(std::uint8_t, int)>
Bytes shiftCipher(const Bytes& data, std::int16_t code) {
  return PerByte<PlusOrMinus>(data, code);
}

}  // namespace

Bytes ServerCiphers::NONE(const Bytes& data, std::int16_t) {
  return data;
}

Bytes ServerCiphers::TWIDDLE(const Bytes& data, std::int16_t) {
  Bytes out = CloneA(data);
  // With an odd length the last byte has no partner and stays in place; the bound i + 1 also copes
  // with empty data.
  for (std::size_t i = 0; i + 1 < out.size(); i += 2)
    std::swap(out[i], out[i + 1]);
  return out;
}

Bytes ServerCiphers::REVERSE(const Bytes& data, std::int16_t) {
  Bytes out = CloneA(data);
  std::reverse(out.begin(), out.end());
  return out;
}

Bytes ServerCiphers::ROTL(const Bytes& data, std::int16_t code) {
  return rotationCipher<RotateLeft>(data, code);
}

Bytes ServerCiphers::ROTR(const Bytes& data, std::int16_t code) {
  return rotationCipher<RotateRight>(data, code);
}

Bytes ServerCiphers::ROTL4(const Bytes& data, std::int16_t) {
  Bytes out = CloneA(data);
  for (Byte& b : out)
    b = static_cast<Byte>((b << 4) | (b >> 4));
  return out;
}

Bytes ServerCiphers::SHIFTING_PLUS(const Bytes& data, std::int16_t) {
  Bytes out = CloneA(data);
  Byte sum = 0;
  for (Byte& b : out) {
    // Each output is the sum of the input so far, modulo 256: 1, 2, 3 becomes 1, 3, 6.
    sum = static_cast<Byte>(sum + b);
    b = sum;
  }
  return out;
}

Bytes ServerCiphers::SHIFTING_MINUS(const Bytes& data, std::int16_t) {
  Bytes out = CloneA(data);
  for (std::size_t i = 1; i < out.size(); ++i) {
    // Subtracts the original neighbour from data, not the one already changed in out: 1, 3, 6
    // gives back 1, 2, 3. The first byte stays as it is.
    out[i] = static_cast<Byte>(data[i] - data[i - 1]);
  }
  return out;
}

Bytes ServerCiphers::SHIFTING_PLUS_CODE(const Bytes& data, std::int16_t code) {
  return shiftCipher<Plus>(data, code);
}

Bytes ServerCiphers::SHIFTING_MINUS_CODE(const Bytes& data, std::int16_t code) {
  return shiftCipher<Minus>(data, code);
}

}  // namespace bloomlet::net
