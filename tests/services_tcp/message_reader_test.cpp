#include <gtest/gtest.h>

#include "services/tcp/message_reader.h"

namespace bloomlet::services {
namespace {

TEST(MessageReader, ReadsLittleEndianFieldsAndSafeStrings) {
  const Bytes message{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x07, 2, 'h', 'i'};
  MessageReader reader(message);
  EXPECT_EQ(reader.ReadWord(), 0x1234);
  EXPECT_EQ(reader.ReadDWord(), 0x12345678u);
  EXPECT_EQ(reader.ReadByte(), 7);
  EXPECT_EQ(reader.ReadSafeString(), "hi");
  EXPECT_TRUE(reader.AtEnd());
}

// A read past the end fails the reader for good and yields zeros, so a short
// message can never be acted on as if its fields were there.
TEST(MessageReader, ReadPastTheEndFailsAndStaysFailed) {
  struct Case {
    const char* name;
    Bytes message;
    void (*read)(MessageReader&);
  };
  const Case cases[] = {
      {"dword from three bytes", {1, 2, 3}, [](MessageReader& r) { EXPECT_EQ(r.ReadDWord(), 0u); }},
      {"safe string longer than the rest",
       {5, 'a', 'b'},
       [](MessageReader& r) { EXPECT_EQ(r.ReadSafeString(), ""); }},
      {"bytes past the end", {1}, [](MessageReader& r) { EXPECT_TRUE(r.ReadBytes(2).empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageReader reader(c.message);
    c.read(reader);
    EXPECT_FALSE(reader.Ok());
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

TEST(MessageReader, AtEndIsFalseWhileBytesAreLeft) {
  const Bytes message{1, 2};
  MessageReader reader(message);
  reader.ReadByte();
  EXPECT_TRUE(reader.Ok());
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.Remaining(), 1u);
}

}  // namespace
}  // namespace bloomlet::services
