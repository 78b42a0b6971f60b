/*
 * Moves bytes between callers and a fixed buffer at one shared cursor, Index. Writes end in Put
 * and cursor reads in Take; both check the range before they copy, so a throw leaves that step's
 * bytes and the cursor as they were. A message is built by writing the body and then calling
 * PrepareSize, and parsed by ReadPacket with a cursor reset followed by reads in field order.
 */
#include "net/packet.h"

#include <cstring>

#include "net/utf8_text.h"

namespace bloomlet::net {

Packet::Packet() : packet(kSize, 0) {}

std::size_t Packet::Checked(std::int64_t at, std::size_t count) const {
  // The sum is made in 64 bits, so it cannot overflow a 32-bit cursor. With 20480 bytes of
  // storage, 1 byte at 20479 passes and 2 bytes there throw.
  if (at < 0 || at + static_cast<std::int64_t>(count) > kSize) {
    throw PacketError("Packet: " + std::to_string(count) + " bytes at index " + std::to_string(at) +
                      " pass the " + std::to_string(kSize) + "-byte buffer");
  }
  return static_cast<std::size_t>(at);
}

void Packet::Put(const std::uint8_t* data, std::size_t count) {
  const std::size_t at = Checked(Index, count);
  if (count > 0) {
    std::memcpy(packet.data() + at, data, count);
  }
  Index += static_cast<std::int32_t>(count);
}

void Packet::Take(std::uint8_t* out, std::size_t count) {
  const std::size_t at = Checked(Index, count);
  if (count > 0) {
    std::memcpy(out, packet.data() + at, count);
  }
  Index += static_cast<std::int32_t>(count);
}

void Packet::WriteByte(std::uint8_t data) {
  Put(&data, 1);
}

void Packet::WriteWord(std::uint16_t data) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(data),
                                 static_cast<std::uint8_t>(data >> 8)};
  Put(bytes, 2);
}

void Packet::WriteDWord(std::uint32_t data) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(data), static_cast<std::uint8_t>(data >> 8),
      static_cast<std::uint8_t>(data >> 16), static_cast<std::uint8_t>(data >> 24)};
  Put(bytes, 4);
}

void Packet::Write(const Bytes& data) {
  Put(data.data(), data.size());
}

void Packet::WriteString(std::string_view data) {
  Put(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

void Packet::WriteSafeString(std::string_view data) {
  // The cast keeps the low 8 bits, so the text must be at most 255 bytes for the length to match:
  // 300 bytes would be announced as 44. MessageWriter checks this before it calls.
  WriteByte(static_cast<std::uint8_t>(data.size()));
  WriteString(data);
}

void Packet::WriteSafeString(const Bytes& data) {
  WriteByte(static_cast<std::uint8_t>(data.size()));
  Write(data);
}

void Packet::GardenWriteStart() {
  WriteByte(kGardenMarker);
}

void Packet::PrepareSize() {
  if (Index <= 0) {
    throw PacketError("Packet: PrepareSize with nothing written");
  }
  const auto body = static_cast<std::size_t>(Index);
  // Checked before anything moves; the largest body that still fits its size word is 20478 bytes.
  Checked(0, body + 2);
  // The ranges overlap, hence memmove. A 5-byte body moves to bytes 2..6, the size word becomes 07
  // 00 and Index ends at 7.
  std::memmove(packet.data() + 2, packet.data(), body);
  packet[0] = static_cast<std::uint8_t>(body + 2);
  packet[1] = static_cast<std::uint8_t>((body + 2) >> 8);
  Index = static_cast<std::int32_t>(body + 2);
}

void Packet::ReadPacket(std::span<const Byte> data, bool resetCounter) {
  // Only data.size() bytes are replaced; whatever an earlier, longer message left behind them
  // stays. Without the reset, the cursor stands after the copied bytes.
  Put(data.data(), data.size());
  if (resetCounter) {
    Index = 0;
  }
}

std::uint8_t Packet::ReadByte() {
  std::uint8_t value = 0;
  Take(&value, 1);
  return value;
}

// Reads at a fixed position and leaves the cursor alone.
std::uint8_t Packet::ReadByte(int index) const {
  return packet[Checked(index, 1)];
}

std::uint16_t Packet::ReadWord() {
  std::uint8_t bytes[2];
  Take(bytes, 2);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t Packet::ReadDWord() {
  std::uint8_t bytes[4];
  Take(bytes, 4);
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::string Packet::ReadSafeString() {
  const Bytes raw = ReadSafeStringGetBytes();
  return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
}

Bytes Packet::ReadSafeStringGetBytes() {
  const std::uint8_t length = ReadByte();
  return ReadBytes(length);
}

Bytes Packet::ReadBytes(std::uint16_t length) {
  Bytes bytes(length);
  Take(bytes.data(), length);
  return bytes;
}

Bytes Packet::GetPacket() const {
  return GetPackets(0);
}

Bytes Packet::GetPackets(int offset) const {
  // Tested before the offset, so an empty packet returns nothing whatever offset is asked for.
  if (Index == 0) {
    return {};
  }
  // Index is public and can be set from outside, so it is checked again before it bounds the copy.
  if (Index < 0 || Index > kSize) {
    throw PacketError("Packet: index " + std::to_string(Index) + " outside the buffer");
  }
  const auto end = static_cast<std::size_t>(Index);
  if (offset < 0 || offset > Index) {
    throw PacketError("Packet: offset " + std::to_string(offset) + " outside 0.." +
                      std::to_string(Index));
  }
  return Bytes(packet.begin() + offset, packet.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace bloomlet::net
