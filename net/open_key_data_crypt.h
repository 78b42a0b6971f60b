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

  // Sixteen bytes the body is XORed by at a time.
  using Block = std::uint64_t __attribute__((vector_size(16)));

  // The key byte in each of the eight bytes of a word.
  static constexpr std::uint64_t Spread(Byte key) { return key * 0x0101010101010101ull; }
  // The key byte in each byte of a block.
  static constexpr Block SpreadBlock(Byte key) { return Block{Spread(key), Spread(key)}; }

  static void XorInPlace(Byte* data, std::size_t size, Byte key) {
    const Block mask = Splat(Spread(key));
    std::size_t i = 0;
    for (; i + 4 * sizeof(Block) <= size; i += 4 * sizeof(Block)) {
      XorFour(data + i, data + i, mask);
    }
    for (; i + sizeof(Block) <= size; i += sizeof(Block)) {
      Store(data + i, Load(data + i) ^ mask);
    }
    for (; i < size; ++i) {
      data[i] ^= key;
    }
  }

  // Bytes past `size` that XorBlocks may read and write.
  static constexpr std::size_t kBlockOverrun = 64;

  // As XorCopy in whole 64-byte steps, at least one: reads and writes up to
  // kBlockOverrun bytes past `size`, which both sides must have.
  static void XorBlocks(Byte* out, const Byte* src, std::size_t size, Block mask) {
    const Byte* const last = src + size;
    do {
      XorFour(out, src, mask);
      out += 4 * sizeof(Block);
      src += 4 * sizeof(Block);
    } while (src < last);
  }

  // `out` and `src` do not overlap; `keyWord` is Spread(key), `mask`
  // SpreadBlock(key). Blocks at the end may overlap the ones before them:
  // rewriting those bytes is harmless here.
  static void XorCopy(Byte* out, const Byte* src, std::size_t size, std::uint64_t keyWord) {
    XorCopy(out, src, size, Block{keyWord, keyWord});
  }
  static void XorCopy(Byte* out, const Byte* src, std::size_t size, Block mask) {
    if (size < sizeof(Block)) {
      XorCopyShort(out, src, size, mask[0]);
      return;
    }
    const std::size_t last = size - sizeof(Block);
    if (size <= 2 * sizeof(Block)) {
      Store(out, Load(src) ^ mask);
      Store(out + last, Load(src + last) ^ mask);
      return;
    }
    if (size <= 4 * sizeof(Block)) {
      const std::size_t second = size - 2 * sizeof(Block);
      Store(out, Load(src) ^ mask);
      Store(out + 16, Load(src + 16) ^ mask);
      Store(out + second, Load(src + second) ^ mask);
      Store(out + last, Load(src + last) ^ mask);
      return;
    }
    std::size_t i = 0;
    for (; i + 4 * sizeof(Block) <= size; i += 4 * sizeof(Block)) {
      XorFour(out + i, src + i, mask);
    }
    if (i < size) {
      XorFour(out + size - 4 * sizeof(Block), src + size - 4 * sizeof(Block), mask);
    }
  }

 private:
  static Block Splat(std::uint64_t word) { return Block{word, word}; }
  static Block Load(const Byte* from) {
    Block block;
    std::memcpy(&block, from, sizeof block);
    return block;
  }
  static void Store(Byte* to, Block block) { std::memcpy(to, &block, sizeof block); }

  // 64 bytes; `out` is `src` or does not overlap it.
  static void XorFour(Byte* out, const Byte* src, Block mask) {
    const Block a = Load(src) ^ mask;
    const Block b = Load(src + 16) ^ mask;
    const Block c = Load(src + 32) ^ mask;
    const Block d = Load(src + 48) ^ mask;
    Store(out, a);
    Store(out + 16, b);
    Store(out + 32, c);
    Store(out + 48, d);
  }

  static void XorCopyShort(Byte* out, const Byte* src, std::size_t size, std::uint64_t mask) {
    if (size < sizeof(std::uint64_t)) {
      for (std::size_t i = 0; i < size; ++i) {
        out[i] = static_cast<Byte>(src[i] ^ mask);
      }
      return;
    }
    // Two words that overlap when size is below 16.
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + size - 8, 8);
    head ^= mask;
    tail ^= mask;
    std::memcpy(out, &head, 8);
    std::memcpy(out + size - 8, &tail, 8);
  }
};

}  // namespace bloomlet::net
