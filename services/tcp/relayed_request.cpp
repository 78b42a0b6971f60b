#include "services/tcp/relayed_request.h"

namespace bloomlet::services {

std::optional<RelayedRequestHead> ReadRelayedRequestHead(std::span<const Byte> message,
                                                         MessageReader& reader) {
  RelayedRequestHead head;
  head.size = reader.ReadWord();
  head.counter = reader.ReadDWord();
  head.category = reader.ReadByte();
  head.type = reader.ReadByte();
  if (!reader.Ok() || head.size != message.size()) {
    return std::nullopt;
  }
  return head;
}

CategorizedReply::CategorizedReply(std::uint8_t category, std::uint8_t type) {
  packet_.WriteByte(category);
  packet_.WriteByte(type);
}

CategorizedReply& CategorizedReply::Byte(std::uint8_t value) {
  packet_.WriteByte(value);
  return *this;
}

CategorizedReply& CategorizedReply::Word(std::uint16_t value) {
  packet_.WriteWord(value);
  return *this;
}

CategorizedReply& CategorizedReply::DWord(std::uint32_t value) {
  packet_.WriteDWord(value);
  return *this;
}

CategorizedReply& CategorizedReply::SafeString(std::string_view text) {
  packet_.WriteSafeString(text.substr(0, 255));
  return *this;
}

bloomlet::Bytes CategorizedReply::Finish() {
  packet_.PrepareSize();
  return packet_.GetPacket();
}

}  // namespace bloomlet::services
