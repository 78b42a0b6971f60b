#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "net/packet.h"

namespace bloomlet::services {

// Builds one outgoing message: the fields in order, then Finish puts the size
// word in front. Each server's message kind starts it with its own head.
class MessageWriter {
 public:
  MessageWriter& Byte(std::uint8_t value);
  MessageWriter& Word(std::uint16_t value);
  MessageWriter& DWord(std::uint32_t value);
  // A safe string; text over 255 bytes is cut to 255.
  MessageWriter& SafeString(std::string_view text);
  MessageWriter& Raw(const Bytes& bytes);

  // The finished message, size word first.
  bloomlet::Bytes Finish();

 private:
  net::Packet packet_;
};

}  // namespace bloomlet::services
