/*
 * Assembles a complete garden message from any message type through an untyped pointer and the
 * write function that matches it.
 */
#include "garden_wire/garden_codec.h"

#include "garden_wire/wire_archive.h"
#include "net/packet.h"

namespace bloomlet::wire {

Bytes EncodeGardenMessage(GardenOpcode opcode, void (*write)(net::MessageWriter&, const void*),
                          const void* message, std::string* error) {
  net::MessageWriter writer;
  writer.Byte(net::Packet::kGardenMarker).Byte(OpcodeByte(opcode));
  write(writer, message);
  // Asked once after all writing, so one check covers every field.
  if (!writer.ok()) {
    if (error != nullptr) {
      *error = std::string(GardenMessageName(OpcodeByte(opcode))) + ": " + writer.error();
    }
    return {};
  }
  return writer.Finish();
}

}  // namespace bloomlet::wire
