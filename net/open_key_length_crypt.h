#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "base/bytes.h"
#include "net/cipher_keys.h"

namespace bloomlet::net {

// The size word of a GARDENCRYPT frame: 2 bytes enciphered with a table row
// chosen at random, followed by the row index (never 255).
struct OpenKeyLengthCrypt {
  static constexpr int kEncryptedSize = 3;

  static Bytes Encrypt(std::uint16_t length, const CipherKeys& keys = CipherKeys::Default());
  // The size word from the first 3 bytes of `src`; 0 when it has fewer.
  static std::uint16_t Decrypt(std::span<const Byte> src,
                               const CipherKeys& keys = CipherKeys::Default()) {
    return src.size() < kEncryptedSize ? 0 : DecryptUnchecked(src.data(), keys);
  }
  // `src` holds at least 3 bytes.
  static std::uint16_t DecryptUnchecked(const Byte* src, const CipherKeys& keys) {
    if constexpr (std::endian::native == std::endian::little) {
      // A row and the enciphered word are both two bytes, low byte first.
      std::uint16_t row = 0;
      std::uint16_t word = 0;
      std::memcpy(&row, keys.lengthKey[src[2]].data(), 2);
      std::memcpy(&word, src, 2);
      return static_cast<std::uint16_t>(row ^ word);
    } else {
      const auto& row = keys.lengthKey[src[2]];
      return static_cast<std::uint16_t>((row[0] ^ src[0]) | ((row[1] ^ src[1]) << 8));
    }
  }
  // A table row as the word it XORs the size word with.
  static constexpr std::uint32_t RowWord(const std::array<Byte, 2>& row) {
    return static_cast<std::uint32_t>(row[0] | (row[1] << 8));
  }
  // As DecryptUnchecked with the rows as RowWord gives them.
  static std::uint32_t DecryptWord(const Byte* src, const std::uint32_t* rowWords) {
    return rowWords[src[2]] ^ static_cast<std::uint32_t>(src[0] | (src[1] << 8));
  }
};

}  // namespace bloomlet::net
