/*
 * Decodes the eight-byte head of a relayed request and starts a reply with its category and type.
 */
#include "services/tcp/relayed_request.h"

namespace bloomlet::services {

std::optional<RelayedRequestHead> ReadRelayedRequestHead(std::span<const Byte> message,
                                                         net::MessageReader& reader) {
  RelayedRequestHead head;
  head.size = reader.ReadWord();
  head.counter = reader.ReadDWord();
  head.category = reader.ReadByte();
  head.type = reader.ReadByte();
  // The size word counts the head too: a request without fields carries 8.
  if (!reader.ok() || head.size != message.size()) {
    return std::nullopt;
  }
  return head;
}

CategorizedReply::CategorizedReply(std::uint8_t category, std::uint8_t type) {
  Byte(category).Byte(type);
}

}  // namespace bloomlet::services
