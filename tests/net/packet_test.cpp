/*
 * Exercises Packet, a fixed storage of kSize bytes with a public cursor, Index, that reads and
 * writes both advance. Messages are built with the Write calls and fetched with GetPacket, or
 * loaded with ReadPacket and taken apart with the Read calls. PrepareSize comes last when
 * building, because it puts the size of what has been written in front. A table of operations that
 * would pass the storage shows that they throw PacketError and leave the cursor alone.
 */
#include "net/packet.h"

#include <gtest/gtest.h>

namespace bloomlet::net {
namespace {

TEST(Packet, WritesAreLittleEndian) {
  Packet packet;
  packet.WriteWord(0x1234);
  packet.WriteDWord(0xA1B2C3D4);
  packet.WriteByte(0x7F);
  EXPECT_EQ(packet.GetPacket(), (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0x7F}));
}

TEST(Packet, PrepareSizePutsTheSizeWordInFront) {
  Packet packet;
  packet.Write({9, 8, 7});
  packet.PrepareSize();
  // The size word counts itself: 3 bytes of content plus 2 make 5. The content moves back by two
  // bytes, and the cursor moves with it from 3 to 5.
  EXPECT_EQ(packet.GetPacket(), (Bytes{0x05, 0x00, 9, 8, 7}));
  EXPECT_EQ(packet.Index, 5);

  Packet garden;
  garden.GardenWriteStart();
  garden.WriteByte(0);
  garden.PrepareSize();
  // GardenWriteStart contributes the C8, so the content is two bytes and the size 4.
  EXPECT_EQ(garden.GetPacket(), (Bytes{0x04, 0x00, 0xC8, 0x00}));
}

TEST(Packet, PrepareSizeOnAnEmptyPacketFails) {
  Packet packet;
  EXPECT_THROW(packet.PrepareSize(), PacketError);
}

TEST(Packet, SafeStringsCarryTheByteCount) {
  Packet packet;
  packet.WriteSafeString("");
  packet.WriteSafeString("h\xC3\xA9llo");  // "héllo": 5 characters, 6 bytes
  packet.WriteSafeString(Bytes{0xA1, 0xA2});
  // Each length byte counts bytes, not characters, and an empty string is a lone 0: 1 + 7 + 3 = 11
  // bytes in all.
  EXPECT_EQ(packet.GetPacket(), (Bytes{0, 6, 'h', 0xC3, 0xA9, 'l', 'l', 'o', 2, 0xA1, 0xA2}));

  Packet reader;
  reader.ReadPacket(packet.GetPacket(), true);
  EXPECT_EQ(reader.ReadSafeString(), "");
  EXPECT_EQ(reader.Index, 1);
  EXPECT_EQ(reader.ReadSafeString(), "h\xC3\xA9llo");
  EXPECT_EQ(reader.ReadSafeStringGetBytes(), (Bytes{0xA1, 0xA2}));
}

TEST(Packet, ReadSafeStringReplacesInvalidUtf8) {
  Packet reader;
  // FF never occurs in valid UTF-8. It becomes the three bytes of U+FFFD, so the returned text has
  // 5 bytes although 3 were read.
  reader.ReadPacket({3, 'a', 0xFF, 'b'}, true);
  EXPECT_EQ(reader.ReadSafeString(),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(Packet, SafeStringLengthKeepsOnlyTheLowByte) {
  Packet packet;
  packet.WriteSafeString(std::string(300, 'x'));
  // 300 is 0x12C, so the length byte holds 0x2C, or 44. All 300 characters are still written,
  // which puts the cursor at 1 + 300.
  EXPECT_EQ(packet.ReadByte(0), 300 & 0xFF);
  EXPECT_EQ(packet.Index, 301);
}

TEST(Packet, GetPacketIsNoneUntilSomethingIsWritten) {
  Packet packet;
  EXPECT_TRUE(packet.GetPacket().empty());
  // Loading a message is not writing: the cursor stays at 0, so GetPacket has nothing to return
  // although three bytes are stored.
  packet.ReadPacket({1, 2, 3}, true);
  EXPECT_TRUE(packet.GetPacket().empty());
  EXPECT_TRUE(packet.GetPackets(0).empty());
}

TEST(Packet, GetPacketsReturnsTheTail) {
  Bytes message(20);
  for (int i = 0; i < 20; ++i)
    message[i] = static_cast<Byte>(i);
  Packet packet;
  packet.ReadPacket(message, false);
  EXPECT_EQ(packet.GetPackets(13), (Bytes{13, 14, 15, 16, 17, 18, 19}));
  // Offset 20 is the end of the message and gives an empty tail; 21 and -1 lie outside it and
  // throw.
  EXPECT_TRUE(packet.GetPackets(20).empty());
  EXPECT_THROW(packet.GetPackets(21), PacketError);
  EXPECT_THROW(packet.GetPackets(-1), PacketError);
}

TEST(Packet, ReadsPastTheMessageReturnZeroBytes) {
  Packet packet;
  packet.ReadPacket({0x34, 0x12}, true);
  // Storage behind the message reads as zero, so 34 12 00 00 is 0x1234. The cursor moves by the
  // full width of each read, 4 + 2 + 3 = 9.
  EXPECT_EQ(packet.ReadDWord(), 0x1234u);
  EXPECT_EQ(packet.ReadWord(), 0);
  EXPECT_EQ(packet.ReadBytes(3), (Bytes{0, 0, 0}));
  EXPECT_EQ(packet.Index, 9);
}

TEST(Packet, ReadByteAtAnIndexLeavesTheCursor) {
  Packet packet;
  packet.ReadPacket({5, 6, 7}, true);
  EXPECT_EQ(packet.ReadByte(2), 7);
  EXPECT_EQ(packet.Index, 0);
  packet.Clear();
  // Clear() leaves the stored bytes in place, so the first one can still be read.
  EXPECT_EQ(packet.ReadByte(), 5);
}

// Operations that would pass the storage, at the cursor given.
struct OutOfRange {
  const char* name;
  std::int32_t index;
  void (*operation)(Packet&);
};

class PacketBounds : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(PacketBounds, ThrowsAndLeavesTheCursor) {
  Packet packet;
  // Index is public, so a case can start near the end of the storage without filling it first.
  packet.Index = GetParam().index;
  EXPECT_THROW(GetParam().operation(packet), PacketError);
  // An unchanged cursor shows that the range is checked before anything moves.
  EXPECT_EQ(packet.Index, GetParam().index);
}

// Most cursors leave too little room for the operation: a dword at kSize - 3 needs four bytes
// where three are left, and PrepareSize at kSize - 1 has one byte for a two-byte size word. The
// names become test names, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Packet, PacketBounds,
    ::testing::Values(
        OutOfRange{"WriteByteAtEnd", Packet::kSize, [](Packet& p) { p.WriteByte(1); }},
        OutOfRange{"WriteWordAcrossEnd", Packet::kSize - 1, [](Packet& p) { p.WriteWord(1); }},
        OutOfRange{"WriteDWordAcrossEnd", Packet::kSize - 3, [](Packet& p) { p.WriteDWord(1); }},
        OutOfRange{"WriteBytesAcrossEnd", Packet::kSize - 2,
                   [](Packet& p) {
                     p.Write({1, 2, 3});
                   }},
        OutOfRange{"ReadByteAtEnd", Packet::kSize, [](Packet& p) { p.ReadByte(); }},
        OutOfRange{"ReadWordAcrossEnd", Packet::kSize - 1, [](Packet& p) { p.ReadWord(); }},
        OutOfRange{"ReadDWordAcrossEnd", Packet::kSize - 2, [](Packet& p) { p.ReadDWord(); }},
        OutOfRange{"ReadBytesAcrossEnd", Packet::kSize - 10, [](Packet& p) { p.ReadBytes(11); }},
        OutOfRange{"ReadSafeStringAtEnd", Packet::kSize, [](Packet& p) { p.ReadSafeString(); }},
        OutOfRange{"NegativeCursor", -1, [](Packet& p) { p.ReadByte(); }},
        OutOfRange{"PrepareSizeOfAFullBuffer", Packet::kSize - 1,
                   [](Packet& p) { p.PrepareSize(); }},
        OutOfRange{"ReadByteAtIndex", 0, [](Packet& p) { p.ReadByte(Packet::kSize); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Packet, TheLastBytesOfTheStorageCanBeUsed) {
  Packet packet;
  // The highest cursor at which a dword still fits. It ends exactly at kSize, a valid cursor with
  // nothing left behind it.
  packet.Index = Packet::kSize - 4;
  packet.WriteDWord(0x01020304);
  EXPECT_EQ(packet.Index, Packet::kSize);
  packet.Index = Packet::kSize - 4;
  EXPECT_EQ(packet.ReadDWord(), 0x01020304u);
}

}  // namespace
}  // namespace bloomlet::net
