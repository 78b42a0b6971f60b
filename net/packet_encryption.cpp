/*
 * Builds and opens frames made of a 16-bit length, an encoded key length, the key and the masked
 * payload. Each payload byte is XORed with the repeating key and with the count of bytes left, so
 * the same formula masks and unmasks. Decrypt goes through DecryptTo, which accepts or logs the
 * frame and hands it to Unmask; that picks a byte loop for short payloads or a 16-byte block
 * version built for the key length.
 */
#include "net/packet_encryption.h"

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "net/random_source.h"

namespace bloomlet::net {
namespace {

// Works out again which check failed, only to word the log line. The length test must come first,
// because the next one reads frame[2].
[[gnu::cold, gnu::noinline]] void LogRejection(std::span<const Byte> frame) {
  const auto length = static_cast<long>(frame.size());
  std::string reason;
  if (length <= 2 || length - 2 > PacketEncryption::DF_DEFAULT_BUFFER) {
    reason = "frame length " + std::to_string(length) + " outside 3.." +
             std::to_string(PacketEncryption::DF_DEFAULT_BUFFER + 2);
  } else if (const int k = PacketEncryption::DecodeKeyLength(frame[2]);
             k == 0 || k > PacketEncryption::kMaxKeyLength) {
    reason = "key length " + std::to_string(k) + " outside 1.." +
             std::to_string(PacketEncryption::kMaxKeyLength);
  } else {
    reason = "frame of " + std::to_string(length) + " bytes shorter than its key of " +
             std::to_string(k);
  }
  Log::Error("PacketEncryption: rejected frame: " + reason);
}

using Lanes = Byte __attribute__((vector_size(16)));
using Halves = std::uint64_t __attribute__((vector_size(16)));

// Phase counts along the key in place of i % k. For n = 3 the countdown values are 3, 2, 1; larger
// counts keep only their low byte.
void UnmaskShort(const Byte* payload, Byte* out, unsigned n, const Byte* key, unsigned k) {
  for (unsigned i = 0, phase = 0; i < n; ++i) {
    out[i] = static_cast<Byte>(payload[i] ^ key[phase] ^ (n - i));
    if (++phase == k)
      phase = 0;
  }
}

__extension__ typedef unsigned __int128 Wide;

// The 16 bytes key[(p + t) mod K], t = 0..15, from the key's bytes in `key`.
template <unsigned K>
Lanes Phase(Wide key, unsigned p) {
  constexpr Wide kMask = (Wide{1} << (8 * K)) - 1;
  // Rotates the key by p bytes, the lowest byte being the first: key A B C with p = 1 gives B C A.
  Wide x = p == 0 ? key : ((key >> (8 * p)) | (key << (8 * (K - p)))) & kMask;
  // Doubles the filled part until 16 bytes are covered: for K = 3 it grows 3, 6, 12, 24, and the
  // excess is shifted out. Each step is a multiple of K, so the pattern stays in phase.
  for (unsigned filled = K; filled < sizeof(Lanes); filled *= 2)
    x |= x << (8 * filled);
  // Built from two registers: through memory, the halves would not reach the
  // vector load by store forwarding.
  const Halves halves{static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(x >> 64)};
  return reinterpret_cast<const Lanes&>(halves);
}

// Unmask for a key of K bytes and at least 16 payload bytes, 16 at a time;
// `key` is followed by the payload, so 16 bytes from it can be read. The block
// at i takes the key from phase i mod K: the K phases are made once, in
// registers. The last 16 bytes are read first and written last, so the blocks
// before may run into them, also in place.
template <unsigned K>
void UnmaskBlocks(const Byte* payload, Byte* out, unsigned n, const Byte* key) {
  static_assert(std::endian::native == std::endian::little);
  constexpr unsigned kLanes = sizeof(Lanes);
  Wide keyBits = 0;
  // Loads 16 bytes whatever K is; the bytes after a shorter key are payload, and the mask below
  // clears them.
  std::memcpy(&keyBits, key, kLanes);
  if constexpr (K < kLanes) {
    keyBits &= (Wide{1} << (8 * K)) - 1;
  }
  const unsigned lastAt = n - kLanes;
  // With K dividing 16 every block but the last starts at phase 0.
  constexpr unsigned kPhases = kLanes % K == 0 ? 1 : K;
  Lanes phases[kPhases];
  for (unsigned p = 0; p < kPhases; ++p)
    phases[p] = Phase<K>(keyBits, p);
  const Lanes ramp{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

  Lanes last;
  std::memcpy(&last, payload + lastAt, kLanes);
  const unsigned lastPhase = lastAt % K;
  // The bytes left in the final block run 16, 15, ... 1 whatever n is. With a single stored phase,
  // the block may still start mid-key, so its phase is made here.
  last ^= (kPhases == 1 ? Phase<K>(keyBits, lastPhase) : phases[lastPhase]) ^
          (static_cast<Byte>(kLanes) - ramp);

  // Phase of the following block. For K = 7 the step is 16 % 7 = 2, giving 0, 2, 4, 6, 1. The sum
  // stays below 2K, so one subtraction is enough.
  const auto next = [](unsigned p) {
    p += kLanes % K;
    return p >= K ? p - K : p;
  };
  // Lane t holds the low byte of n - i - t for the block at i. For n = 300 it starts at 44, 43,
  // 42, wrapping as the byte loop does.
  Lanes count = static_cast<Byte>(n) - ramp;
  unsigned phase = 0;
  unsigned i = 0;
  // Four blocks per round, each with its own phase and a count 16 lower than the one before. The
  // bound is lastAt because the tail is already computed.
  for (; i + 4 * kLanes <= lastAt; i += 4 * kLanes) {
    Lanes a, b, c, d;
    std::memcpy(&a, payload + i, kLanes);
    std::memcpy(&b, payload + i + kLanes, kLanes);
    std::memcpy(&c, payload + i + 2 * kLanes, kLanes);
    std::memcpy(&d, payload + i + 3 * kLanes, kLanes);
    const unsigned second = next(phase);
    const unsigned third = next(second);
    const unsigned fourth = next(third);
    a ^= phases[phase] ^ count;
    b ^= phases[second] ^ (count - static_cast<Byte>(kLanes));
    c ^= phases[third] ^ (count - static_cast<Byte>(2 * kLanes));
    d ^= phases[fourth] ^ (count - static_cast<Byte>(3 * kLanes));
    std::memcpy(out + i, &a, kLanes);
    std::memcpy(out + i + kLanes, &b, kLanes);
    std::memcpy(out + i + 2 * kLanes, &c, kLanes);
    std::memcpy(out + i + 3 * kLanes, &d, kLanes);
    count -= static_cast<Byte>(4 * kLanes);
    phase = next(fourth);
  }
  // A block starting below lastAt ends before n, so it stays in bounds. For n = 20 the block at 0
  // covers bytes 0..15 and the saved one 4..19; the shared bytes come out the same.
  for (; i < lastAt; i += kLanes) {
    Lanes block;
    std::memcpy(&block, payload + i, kLanes);
    block ^= phases[phase] ^ count;
    std::memcpy(out + i, &block, kLanes);
    count -= static_cast<Byte>(kLanes);
    phase = next(phase);
  }
  std::memcpy(out + lastAt, &last, kLanes);
}

// out[i] = payload[i] ^ key[i mod k] ^ (n - i); `out` is `payload` or does not
// overlap it.
void Unmask(const Byte* payload, Byte* out, unsigned n, const Byte* key, unsigned k) {
  // Below 16 bytes, the block version would read before the payload's start and lastAt would wrap.
  if (n < sizeof(Lanes)) {
    UnmaskShort(payload, out, n, key, k);
    return;
  }
  // Makes K a compile-time constant for the shifts and the phase table. The default case takes k
  // as 9, so a longer permitted key needs its own case.
  switch (k) {
    case 1:
      return UnmaskBlocks<1>(payload, out, n, key);
    case 2:
      return UnmaskBlocks<2>(payload, out, n, key);
    case 3:
      return UnmaskBlocks<3>(payload, out, n, key);
    case 4:
      return UnmaskBlocks<4>(payload, out, n, key);
    case 5:
      return UnmaskBlocks<5>(payload, out, n, key);
    case 6:
      return UnmaskBlocks<6>(payload, out, n, key);
    case 7:
      return UnmaskBlocks<7>(payload, out, n, key);
    case 8:
      return UnmaskBlocks<8>(payload, out, n, key);
    default:
      return UnmaskBlocks<9>(payload, out, n, key);
  }
}

}  // namespace

// Returns the payload size, or kRejected. `out` needs room for the payload and must be the
// payload's own place in the frame or not overlap it.
std::size_t PacketEncryption::DecryptTo(std::span<const Byte> frame, Byte* out) {
  const auto k = static_cast<int>(AcceptedKeyLength(frame.data(), frame.size()));
  if (k == 0) [[unlikely]] {
    LogRejection(frame);
    return kRejected;
  }
  const Byte* key = frame.data() + kHeaderSize;
  const auto n = static_cast<unsigned>(frame.size()) - kHeaderSize - static_cast<unsigned>(k);
  Unmask(key + k, out, n, key, static_cast<unsigned>(k));
  return n;
}

std::optional<Bytes> PacketEncryption::Decrypt(std::span<const Byte> src) {
  // Sized for the whole frame, which is more than the payload needs, then trimmed. An accepted
  // empty payload is an empty value, not nullopt.
  Bytes payload(src.size());
  const std::size_t length = DecryptTo(src, payload.data());
  if (length == kRejected) {
    return std::nullopt;
  }
  payload.resize(length);
  return payload;
}

Bytes PacketEncryption::Encrypt(std::span<const Byte> payload, std::span<const Byte> key) {
  const auto k = static_cast<int>(key.size());
  if (k < 1 || k > kMaxKeyLength) {
    throw std::invalid_argument("PacketEncryption: key length " + std::to_string(k) +
                                " outside 1.." + std::to_string(kMaxKeyLength));
  }
  const std::size_t length = kHeaderSize + key.size() + payload.size();
  if (length - 2 > static_cast<std::size_t>(DF_DEFAULT_BUFFER)) {
    throw std::invalid_argument("PacketEncryption: frame of " + std::to_string(length) +
                                " bytes over the " + std::to_string(DF_DEFAULT_BUFFER + 2) +
                                "-byte limit");
  }
  Bytes frame;
  frame.reserve(length);
  // The length word counts the whole frame, its own two bytes included, low byte first.
  frame.push_back(static_cast<Byte>(length));
  frame.push_back(static_cast<Byte>(length >> 8));
  frame.push_back(EncodeKeyLength(k));
  frame.insert(frame.end(), key.begin(), key.end());
  const auto n = static_cast<unsigned>(payload.size());
  for (unsigned i = 0; i < n; ++i) {
    // Payload byte 0x41 as the only byte, with key byte 0x10, gives 0x41 ^ 0x10 ^ 1 = 0x50.
    frame.push_back(static_cast<Byte>(payload[i] ^ key[i % k] ^ (n - i)));
  }
  return frame;
}

Bytes PacketEncryption::Encrypt(std::span<const Byte> payload) {
  // The 1 + keeps the key from being empty, which the other overload refuses with an exception.
  Bytes key(static_cast<std::size_t>(1 + RandomBelow(kMaxKeyLength)));
  for (Byte& b : key)
    b = static_cast<Byte>(RandomBelow(256));
  return Encrypt(payload, key);
}

}  // namespace bloomlet::net
