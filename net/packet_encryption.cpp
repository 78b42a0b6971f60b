/*
 * Opens and builds frames whose payload is masked by a repeating key and a counter that falls to 1
 * at the last byte. Both other decrypting calls go through DecryptTo, where RejectionOf checks the
 * frame and finds the key length before Unmask removes the masks. The frame length is taken from
 * the span, not from the size word, so callers pass exactly one frame.
 */
#include "net/packet_encryption.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "net/random_source.h"

namespace bloomlet::net {
namespace {

// Returns the reason to refuse a frame, or none. keyLength is fit for use only when none is
// returned.
std::optional<std::string> RejectionOf(std::span<const Byte> frame, int& keyLength) {
  const auto length = static_cast<long>(frame.size());
  // This test must precede the read of frame[2], which needs at least 3 bytes.
  if (length <= 2 || length - 2 > PacketEncryption::DF_DEFAULT_BUFFER) {
    return "frame length " + std::to_string(length) + " outside 3.." +
           std::to_string(PacketEncryption::DF_DEFAULT_BUFFER + 2);
  }
  keyLength = PacketEncryption::DecodeKeyLength(frame[2]);
  if (keyLength == 0 || keyLength > PacketEncryption::kMaxKeyLength) {
    return "key length " + std::to_string(keyLength) + " outside 1.." +
           std::to_string(PacketEncryption::kMaxKeyLength);
  }
  // A frame that ends right after its key passes: 5 bytes with a key of 2 leave a payload of 0.
  if (length - PacketEncryption::kHeaderSize - keyLength < 0) {
    return "frame of " + std::to_string(length) + " bytes shorter than its key of " +
           std::to_string(keyLength);
  }
  return std::nullopt;
}

using Lanes = Byte __attribute__((vector_size(16)));
using Halves = std::uint64_t __attribute__((vector_size(16)));

// out[i] = payload[i] ^ key[i mod k] ^ (n - i); `out` is `payload` or does not
// overlap it.
void Unmask(const Byte* payload, Byte* out, unsigned n, const Byte* key, unsigned k) {
  unsigned i = 0;
  unsigned phase = 0;
  if (n >= sizeof(Lanes)) {
    // Blocks of 16 bytes start every `stride` bytes, a whole number of keys,
    // so one key stream serves them all. Where blocks overlap, the next block
    // is read before this one is written.
    const unsigned stride = sizeof(Lanes) / k * k;
    // Packs the first 16 bytes of the repeated key so that, on a little-endian machine, byte t of
    // the stream is key[t mod k].
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (unsigned t = 0, r = 0; t < sizeof(Lanes); ++t) {
      (t < 8 ? low : high) |= std::uint64_t{key[r]} << (8 * (t % 8));
      if (++r == k)
        r = 0;
    }
    Lanes stream;
    const Halves halves{low, high};
    std::memcpy(&stream, &halves, sizeof stream);
    // (n - i - t) mod 256 in lane t.
    Lanes count =
        static_cast<Byte>(n) - Lanes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    Lanes block;
    std::memcpy(&block, payload, sizeof block);
    // Runs while one more whole block fits after this one. With n = 40 and k = 5 the stride is 15:
    // blocks start at 0 and 15, and bytes 31 to 39 are left for the loop at the end.
    for (; i + stride + sizeof(Lanes) <= n; i += stride) {
      Lanes next;
      std::memcpy(&next, payload + i + stride, sizeof next);
      block ^= stream ^ count;
      std::memcpy(out + i, &block, sizeof block);
      // The counter drops by one per byte, so each lane of the next block starts stride lower,
      // wrapping modulo 256.
      count -= static_cast<Byte>(stride);
      block = next;
    }
    block ^= stream ^ count;
    std::memcpy(out + i, &block, sizeof block);
    i += sizeof(Lanes);
    // The last block began on a key boundary, so the key position after it is 16 mod k. For k = 5
    // that is 16 - 15 = 1, which matches byte 31.
    phase = sizeof(Lanes) - stride;
  }
  // Does the whole payload when it is under 16 bytes, otherwise what the blocks left over.
  for (; i < n; ++i) {
    out[i] = static_cast<Byte>(payload[i] ^ key[phase] ^ (n - i));
    if (++phase == k)
      phase = 0;
  }
}

}  // namespace

std::optional<std::size_t> PacketEncryption::DecryptTo(std::span<const Byte> frame, Byte* out) {
  int k = 0;
  if (const auto reason = RejectionOf(frame, k)) [[unlikely]] {
    Log::Error("PacketEncryption: rejected frame: " + *reason);
    return std::nullopt;
  }
  // The key is read from the frame while out is being written, so out must not cover it.
  const Byte* key = frame.data() + kHeaderSize;
  const auto n = static_cast<unsigned>(frame.size()) - kHeaderSize - static_cast<unsigned>(k);
  Unmask(key + k, out, n, key, static_cast<unsigned>(k));
  return n;
}

std::optional<std::span<Byte>> PacketEncryption::DecryptInPlace(std::span<Byte> frame) {
  // A frame of 3 bytes or fewer has no room for a key, so DecryptTo rejects it and nothing is
  // written through the fallback pointer.
  Byte* payload = frame.size() > kHeaderSize
                      ? frame.data() + kHeaderSize + DecodeKeyLength(frame[2])
                      : frame.data();
  const auto n = DecryptTo(frame, payload);
  if (!n) {
    return std::nullopt;
  }
  return std::span<Byte>(payload, *n);
}

std::optional<Bytes> PacketEncryption::Decrypt(std::span<const Byte> src) {
  // The frame's size is an upper bound for its payload; the surplus is cut off once the length is
  // known.
  Bytes payload(src.size());
  const auto length = DecryptTo(src, payload.data());
  if (!length) {
    return std::nullopt;
  }
  payload.resize(*length);
  return payload;
}

Bytes PacketEncryption::Encrypt(std::span<const Byte> payload, std::span<const Byte> key) {
  const auto k = static_cast<int>(key.size());
  if (k < 1 || k > kMaxKeyLength) {
    throw std::invalid_argument("PacketEncryption: key length " + std::to_string(k) +
                                " outside 1.." + std::to_string(kMaxKeyLength));
  }
  const std::size_t length = kHeaderSize + key.size() + payload.size();
  // The limit covers the key length byte and the key too: a 9-byte key leaves 1024 - 1 - 9 = 1014
  // bytes of payload.
  if (length - 2 > static_cast<std::size_t>(DF_DEFAULT_BUFFER)) {
    throw std::invalid_argument("PacketEncryption: frame of " + std::to_string(length) +
                                " bytes over the " + std::to_string(DF_DEFAULT_BUFFER + 2) +
                                "-byte limit");
  }
  Bytes frame;
  frame.reserve(length);
  // The size word counts the entire frame, itself included, low byte first.
  frame.push_back(static_cast<Byte>(length));
  frame.push_back(static_cast<Byte>(length >> 8));
  frame.push_back(EncodeKeyLength(k));
  frame.insert(frame.end(), key.begin(), key.end());
  const auto n = static_cast<unsigned>(payload.size());
  for (unsigned i = 0; i < n; ++i) {
    // For a payload of 3 bytes the counter runs 3, 2, 1; the cast keeps its low 8 bits for longer
    // ones.
    frame.push_back(static_cast<Byte>(payload[i] ^ key[i % k] ^ (n - i)));
  }
  return frame;
}

Bytes PacketEncryption::Encrypt(std::span<const Byte> payload) {
  // RandomBelow(9) gives 0 to 8, so adding 1 keeps the length within 1 to 9.
  Bytes key(static_cast<std::size_t>(1 + RandomBelow(kMaxKeyLength)));
  for (Byte& b : key)
    b = static_cast<Byte>(RandomBelow(256));
  return Encrypt(payload, key);
}

}  // namespace bloomlet::net
