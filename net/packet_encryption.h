#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/bytes.h"

namespace bloomlet::net {

// The Q7KCRYPT frame: size word, key length byte, key (1 to 9 bytes), payload.
// payload[i] travels as plain[i] ^ key[i mod k] ^ ((n - i) mod 256).
struct PacketEncryption {
  // Largest frame body (frame length minus its size word) accepted.
  static constexpr int DF_DEFAULT_BUFFER = 1024;
  static constexpr int kMaxKeyLength = 9;
  static constexpr int kHeaderSize = 3;

  // The payload of a frame, or none (logged) when the frame is rejected. An
  // accepted frame may yield an empty payload.
  static std::optional<Bytes> Decrypt(std::span<const Byte> src);
  // DecryptTo's result for a rejected frame.
  static constexpr std::size_t kRejected = static_cast<std::size_t>(-1);
  // As Decrypt, writing the payload to `out` (at least DF_DEFAULT_BUFFER
  // bytes); returns its length, or kRejected.
  static std::size_t DecryptTo(std::span<const Byte> frame, Byte* out);

  // The frame for `payload` with `key` (1 to 9 bytes); throws
  // std::invalid_argument for a bad key length or a body over DF_DEFAULT_BUFFER.
  static Bytes Encrypt(std::span<const Byte> payload, std::span<const Byte> key);
  // As above with a random key of random length.
  static Bytes Encrypt(std::span<const Byte> payload);

  // The key length of a frame that Decrypt accepts, else 0.
  static unsigned AcceptedKeyLength(const Byte* frame, std::size_t length) {
    if (length <= 2 || length - 2 > static_cast<std::size_t>(DF_DEFAULT_BUFFER)) {
      return 0;
    }
    const auto k = static_cast<unsigned>(DecodeKeyLength(frame[2]));
    return k - 1 < static_cast<unsigned>(kMaxKeyLength) && length >= kHeaderSize + k ? k : 0;
  }

  static std::uint16_t ByteToUInt16(std::span<const Byte> src, int i) {
    return static_cast<std::uint16_t>(src[i] | (src[i + 1] << 8));
  }
  static int DecodeKeyLength(Byte b) {
    const int inverted = static_cast<Byte>(~b);
    return ((inverted << 1) | (inverted >> 7)) & 0xFF;
  }
  static Byte EncodeKeyLength(int k) { return static_cast<Byte>(~(((k >> 1) | (k << 7)) & 0xFF)); }
};

}  // namespace bloomlet::net
