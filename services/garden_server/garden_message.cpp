#include "services/garden_server/garden_message.h"

namespace bloomlet::services {

GardenMessage::GardenMessage(std::uint8_t opcode, std::uint8_t result) {
  packet_.GardenWriteStart();
  packet_.WriteByte(opcode);
  packet_.WriteByte(result);
}

GardenMessage& GardenMessage::Byte(std::uint8_t value) {
  packet_.WriteByte(value);
  return *this;
}

GardenMessage& GardenMessage::Word(std::uint16_t value) {
  packet_.WriteWord(value);
  return *this;
}

GardenMessage& GardenMessage::DWord(std::uint32_t value) {
  packet_.WriteDWord(value);
  return *this;
}

GardenMessage& GardenMessage::SafeString(std::string_view text) {
  packet_.WriteSafeString(text.substr(0, 255));
  return *this;
}

bloomlet::Bytes GardenMessage::Finish() {
  packet_.PrepareSize();
  return packet_.GetPacket();
}

}  // namespace bloomlet::services
