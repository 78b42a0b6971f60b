#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"

namespace bloomlet::testing {

// A little-endian message as a server or the client writes it before any
// cipher: the fields in order, built behind the size word that counts the
// whole message (itself included).
class WireMessage {
 public:
  WireMessage& Byte(std::uint8_t value);
  WireMessage& Word(std::uint16_t value);
  WireMessage& DWord(std::uint32_t value);
  // A one-byte length and the bytes.
  WireMessage& SafeString(std::string_view text);
  WireMessage& Raw(const Bytes& bytes);

  Bytes Build() const;
  // The message with its last `count` bytes cut off (size word left as built).
  Bytes BuildShort(std::size_t count) const;

 private:
  Bytes body_;
};

}  // namespace bloomlet::testing
