#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/bytes.h"
#include "net/message_reader.h"
#include "services/tcp/message_writer.h"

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
                                                         net::MessageReader& reader);

// Starts a login or game server reply: category and type after the size word
// that Finish puts in front.
class CategorizedReply : public MessageWriter {
 public:
  CategorizedReply(std::uint8_t category, std::uint8_t type);
};

}  // namespace bloomlet::services
