#include "net/message_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace bloomlet::net {
namespace {

TEST(MessageWriter, PutsTheSizeWordInFront) {
  MessageWriter writer;
  writer.Byte(200).Word(0x1234).SafeString("ab");
  EXPECT_EQ(writer.Finish(), (Bytes{0x08, 0x00, 200, 0x34, 0x12, 2, 'a', 'b'}));
}

TEST(MessageWriter, TakesATextOfExactly255Bytes) {
  MessageWriter writer;
  writer.SafeString(std::string(255, 'x'));
  EXPECT_TRUE(writer.ok());
  EXPECT_EQ(writer.Finish().size(), 2u + 1u + 255u);
}

TEST(MessageWriter, RefusesALongerTextInsteadOfCuttingIt) {
  MessageWriter writer;
  writer.Byte(1).SafeString(std::string(256, 'x')).Byte(2);
  EXPECT_FALSE(writer.ok());
  EXPECT_NE(writer.error().find("256 bytes"), std::string::npos) << writer.error();
  EXPECT_TRUE(writer.Finish().empty());
}

TEST(MessageWriter, RefusesLongEncodedBytesToo) {
  MessageWriter writer;
  writer.SafeString(Bytes(300, 0xA1));
  EXPECT_FALSE(writer.ok());
  EXPECT_TRUE(writer.Finish().empty());
}

}  // namespace
}  // namespace bloomlet::net
