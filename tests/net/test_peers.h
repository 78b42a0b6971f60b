#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "net/cipher_keys.h"
#include "net/encryption_type.h"

namespace bloomlet::net::testing {

// A plain message of `size` bytes: its size word, then body bytes from `seed`.
Bytes MakeMessage(std::size_t size, std::uint8_t seed = 1);

// The sending end of one receive kind: what a server puts on the wire for a
// message, and what the receiving side should raise for it.
class WireCodec {
 public:
  virtual ~WireCodec() = default;
  virtual Bytes Frame(const Bytes& message) = 0;
  virtual Bytes Raised(const Bytes& message) const { return message; }
};

std::unique_ptr<WireCodec> MakeCodec(EncryptionType kind, const CipherKeys& keys);

// The peer of a MERSENNE receive context: frames with the 13-byte header,
// keyed from the same ring.
class MersenneSender final : public WireCodec {
 public:
  explicit MersenneSender(const CipherKeys& keys);
  Bytes Frame(const Bytes& payload) override { return Frame(payload, false); }
  Bytes Frame(const Bytes& payload, bool fixed);

 private:
  CipherKeys keys_;
  std::int16_t box_[256];
  int counter_ = 0;
  std::int16_t sum_ = 0;
};

std::string Hex(const Bytes& bytes);

}  // namespace bloomlet::net::testing
