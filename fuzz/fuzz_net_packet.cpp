// Loads the input as a received message and reads it as a handler would, with
// the read operations and cursor moves chosen by the input itself.
#include <cstddef>
#include <cstdint>

#include "net/packet.h"

using bloomlet::Bytes;
using bloomlet::net::Packet;
using bloomlet::net::PacketError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  // The remainder is at most size - 1, so the message length below cannot wrap. With size 10 and a
  // first byte of 23, split is 3: six message bytes, then three operation bytes.
  const std::size_t split = data[0] % size;
  const Bytes message(data + 1, data + 1 + (size - 1 - split));
  const std::uint8_t* ops = data + 1 + message.size();
  const std::size_t opCount = split;

  Packet packet;
  try {
    packet.ReadPacket(message, true);
  } catch (const PacketError&) {
    return 0;
  }
  for (std::size_t i = 0; i < opCount; ++i) {
    // The try sits inside the loop, so a rejected operation ends alone and the next one continues
    // on the same packet.
    try {
      switch (ops[i] % 10) {
        case 0:
          packet.ReadByte();
          break;
        case 1:
          packet.ReadWord();
          break;
        case 2:
          packet.ReadDWord();
          break;
        case 3:
          packet.ReadSafeString();
          break;
        case 4:
          packet.ReadSafeStringGetBytes();
          break;
        case 5:
          packet.ReadBytes(static_cast<std::uint16_t>(ops[i] * 97));
          break;
        case 6:
          packet.ReadByte(ops[i] * 90);
          break;
        case 7:
          // The modulus reaches beyond kSize before 16 is subtracted, so later operations also
          // start from cursors at or past kSize.
          packet.Index = (packet.Index + ops[i] * 83) % (Packet::kSize + 64) - 16;
          break;
        case 8:
          packet.GetPackets(ops[i] % 32);
          break;
        default:
          packet.WriteSafeString(packet.ReadSafeStringGetBytes());
          break;
      }
    } catch (const PacketError&) {
    }
  }
  return 0;
}
