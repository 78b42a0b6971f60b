/*
 * Starts a message with the marker, opcode and result bytes, in that order.
 */
#include "services/garden_server/garden_message.h"

namespace bloomlet::services {

GardenMessage::GardenMessage(std::uint8_t opcode, std::uint8_t result) {
  Byte(net::Packet::kGardenMarker).Byte(opcode).Byte(result);
}

}  // namespace bloomlet::services
