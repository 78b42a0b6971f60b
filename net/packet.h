#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace bloomlet::net {

// A read or write that would pass the end (or the start) of a Packet's storage.
// Receiving code catches it and drops the message.
class PacketError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// The byte buffer with a cursor through which every binary message is built and
// parsed: little-endian bytes, words and dwords, and safe strings (a length
// byte followed by that many bytes). The storage is allocated zero-filled and
// never grows, so reads past the loaded message return zero bytes.
class Packet {
 public:
  static constexpr int kSize = 20480;
  static constexpr std::uint8_t kGardenMarker = 200;

  Packet();

  // The cursor: next write position while building, next read position while parsing.
  std::int32_t Index = 0;

  void WriteByte(std::uint8_t data);
  void WriteWord(std::uint16_t data);
  void WriteDWord(std::uint32_t data);
  void Write(const Bytes& data);
  void WriteString(std::string_view data);
  void WriteSafeString(std::string_view data);
  void WriteSafeString(const Bytes& data);
  void GardenWriteStart();
  // Puts the size word (body length + 2) in front of everything written so far.
  // Throws PacketError when nothing was written.
  void PrepareSize();

  // Copies `data` in at Index; with `resetCounter` the cursor then returns to 0.
  void ReadPacket(std::span<const Byte> data, bool resetCounter);
  void ReadPacket(const Bytes& data, bool resetCounter) {
    ReadPacket(std::span<const Byte>(data), resetCounter);
  }
  std::uint8_t ReadByte();
  std::uint8_t ReadByte(int index) const;
  std::uint16_t ReadWord();
  std::uint32_t ReadDWord();
  // Decodes the bytes as UTF-8; invalid sequences become U+FFFD.
  std::string ReadSafeString();
  Bytes ReadSafeStringGetBytes();
  Bytes ReadBytes(std::uint16_t length);

  // Bytes 0 to Index - 1; empty (none) when Index is 0.
  Bytes GetPacket() const;
  // Bytes offset to Index - 1; empty (none) when Index is 0.
  Bytes GetPackets(int offset) const;
  void Clear() { Index = 0; }

 private:
  // Position of `count` bytes at `at`, checked against the storage.
  std::size_t Checked(std::int64_t at, std::size_t count) const;
  void Put(const std::uint8_t* data, std::size_t count);
  void Take(std::uint8_t* out, std::size_t count);

  Bytes packet;
};

}  // namespace bloomlet::net
