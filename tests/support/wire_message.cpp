/*
 * Appends fields to a body, low byte first, and puts the size word in front only when the message
 * is built.
 */
#include "support/wire_message.h"

namespace bloomlet::testing {

WireMessage& WireMessage::Byte(std::uint8_t value) {
  body_.push_back(value);
  return *this;
}

WireMessage& WireMessage::Word(std::uint16_t value) {
  body_.push_back(static_cast<std::uint8_t>(value));
  body_.push_back(static_cast<std::uint8_t>(value >> 8));
  return *this;
}

WireMessage& WireMessage::DWord(std::uint32_t value) {
  // Low byte first: 0x01020304 is stored as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) {
    body_.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return *this;
}

WireMessage& WireMessage::SafeString(std::string_view text) {
  // One byte holds a length of at most 255, so the text must not be longer.
  body_.push_back(static_cast<std::uint8_t>(text.size()));
  body_.insert(body_.end(), text.begin(), text.end());
  return *this;
}

WireMessage& WireMessage::Raw(const Bytes& bytes) {
  body_.insert(body_.end(), bytes.begin(), bytes.end());
  return *this;
}

Bytes WireMessage::Build() const {
  // The 2 is the size word itself: a three-byte body gives 5, sent as 05 00.
  const std::size_t size = body_.size() + 2;
  Bytes message;
  message.reserve(size);
  message.push_back(static_cast<std::uint8_t>(size));
  message.push_back(static_cast<std::uint8_t>(size >> 8));
  message.insert(message.end(), body_.begin(), body_.end());
  return message;
}

Bytes WireMessage::BuildShort(std::size_t count) const {
  Bytes message = Build();
  // `count` must not exceed the built size, or the unsigned subtraction wraps.
  message.resize(message.size() - count);
  return message;
}

}  // namespace bloomlet::testing
