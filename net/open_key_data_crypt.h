#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "base/bytes.h"
#include "net/cipher_keys.h"

namespace bloomlet::net {

// The body of a GARDENCRYPT frame: a key index byte chosen at random (never
// 255), then every body byte XORed with the same table byte.
struct OpenKeyDataCrypt {
  // `src` length + 1 bytes.
  static Bytes Encrypt(std::span<const Byte> src, const CipherKeys& keys = CipherKeys::Default());
  // `src` length - 1 bytes; empty for an empty `src`.
  static Bytes Decrypt(std::span<const Byte> src, const CipherKeys& keys = CipherKeys::Default());
  static void XorInPlace(Byte* data, std::size_t size, Byte key) {
    const Block mask = Splat(key);
    std::size_t i = 0;
    for (; i + sizeof(Block) <= size; i += sizeof(Block)) {
      Store(data + i, Load(data + i) ^ mask);
    }
    for (; i < size; ++i) data[i] ^= key;
  }
  // `out` and `src` do not overlap.
  static void XorCopy(Byte* out, const Byte* src, std::size_t size, Byte key) {
    if (size < sizeof(Block)) {
      XorCopyShort(out, src, size, key);
      return;
    }
    const Block mask = Splat(key);
    std::size_t i = 0;
    for (; i + sizeof(Block) <= size; i += sizeof(Block)) {
      Store(out + i, Load(src + i) ^ mask);
    }
    if (i < size) {
      // The last block overlaps the one before; rewriting those bytes is harmless.
      Store(out + size - sizeof(Block), Load(src + size - sizeof(Block)) ^ mask);
    }
  }

 private:
  static void XorCopyShort(Byte* out, const Byte* src, std::size_t size, Byte key) {
    if (size < sizeof(std::uint64_t)) {
      for (std::size_t i = 0; i < size; ++i) out[i] = src[i] ^ key;
      return;
    }
    // Two words that overlap when size is below 16.
    const std::uint64_t mask = key * 0x0101010101010101ull;
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + size - 8, 8);
    head ^= mask;
    tail ^= mask;
    std::memcpy(out, &head, 8);
    std::memcpy(out + size - 8, &tail, 8);
  }

  using Block = std::uint64_t __attribute__((vector_size(16)));
  static Block Splat(Byte key) {
    const std::uint64_t word = key * 0x0101010101010101ull;
    return Block{word, word};
  }
  static Block Load(const Byte* from) {
    Block block;
    std::memcpy(&block, from, sizeof block);
    return block;
  }
  static void Store(Byte* to, Block block) { std::memcpy(to, &block, sizeof block); }
};

}  // namespace bloomlet::net
