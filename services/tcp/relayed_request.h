#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/bytes.h"
#include "net/packet.h"
#include "services/tcp/message_reader.h"

namespace bloomlet::services {

// The head of a login or game server request: size word, packet counter,
// category, type. The fields follow at the reader's position.
struct RelayedRequestHead {
  std::uint16_t size = 0;
  std::uint32_t counter = 0;
  std::uint8_t category = 0;
  std::uint8_t type = 0;
};

// Reads the head; none when the message is too short or its size word does
// not match its length.
std::optional<RelayedRequestHead> ReadRelayedRequestHead(std::span<const Byte> message,
                                                         MessageReader& reader);

// Starts a login or game server reply: category and type after the size word
// that Finish puts in front.
class CategorizedReply {
 public:
  CategorizedReply(std::uint8_t category, std::uint8_t type);

  CategorizedReply& Byte(std::uint8_t value);
  CategorizedReply& Word(std::uint16_t value);
  CategorizedReply& DWord(std::uint32_t value);
  // A safe string; text over 255 bytes is cut to 255.
  CategorizedReply& SafeString(std::string_view text);
  bloomlet::Bytes Finish();

 private:
  net::Packet packet_;
};

}  // namespace bloomlet::services
