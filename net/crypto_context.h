#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>

#include "base/bytes.h"
#include "net/cipher_keys.h"
#include "net/mersenne_twister_engine.h"
#include "net/server_ciphers.h"

namespace bloomlet::net {

// A MERSENNE frame that cannot be built or read; what() is the reason.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One direction of the MERSENNE cipher: a ring of 256 rolling 16-bit codes
// drawn from a generator seeded with CODE_SEED. Frames sent carry a 9-byte
// header, frames received a 13-byte one; every encrypt or decrypt moves the
// ring by one. encrypt and decrypt lock the context; getPacketLength and
// isFixedCode read the ring unlocked (receive thread only).
class CryptoContext {
 public:
  static constexpr Byte FIXED_CODE_MECHANISM = 0xBC;
  static constexpr Byte DYNAMIC_CODE_MECHANISM = 0xC5;
  static constexpr int kSentHeaderSize = 9;
  static constexpr int kReceivedHeaderSize = 13;
  // Bytes getPacketLength needs.
  static constexpr int kLengthBytes = 3;

  explicit CryptoContext(const CipherKeys& keys = CipherKeys::Default());

  // The sent frame for a whole plain message; throws CryptoError below 2 bytes.
  Bytes encrypt(const Bytes& payload);
  // The payload of a received frame; throws CryptoError for an unknown
  // mechanism, a frame shorter than its header or a checksum mismatch.
  Bytes decrypt(const Bytes& encryptedPacket);
  // The frame length that the first three bytes announce.
  std::int16_t getPacketLength(std::span<const Byte> header) const;
  bool isFixedCode(std::span<const Byte> header) const;
  void rotateCode();

 private:
  std::int16_t peekNextCode() const { return box[counter]; }
  std::int16_t getCode(bool fixedCodeMechanism) const;
  static ByteCipher selectCipher(int cipher, bool encrypting);
  static void validateChecksum(std::int16_t checksum, const Bytes& payload);

  const std::uint16_t FIXED_CODE;
  const std::uint16_t LENGTH_MASK;
  const std::uint16_t LENGTH_CHECK_MASK;
  MersenneTwisterEngine mersenneTwisterEngine;
  std::array<std::int16_t, 256> box{};
  int counter = 0;
  std::int16_t sum = 0;
  std::recursive_mutex thisLock;
};

}  // namespace bloomlet::net
