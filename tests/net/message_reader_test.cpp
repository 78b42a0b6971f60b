#include "net/message_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace bloomlet::net {
namespace {

TEST(MessageReader, ReadsLittleEndianFieldsAndSafeStrings) {
  // The fields take 2 + 4 + 1 + 3 + 2 = 12 bytes, the position checked below: a word, a dword, a
  // byte, "hi" with its length, and FF with its length. The two nines are left for Skip and
  // ReadBytes.
  const Bytes message{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x07, 2, 'h', 'i', 1, 0xFF, 9, 9};
  MessageReader reader(message);
  EXPECT_EQ(reader.ReadWord(), 0x1234);
  EXPECT_EQ(reader.ReadDWord(), 0x12345678u);
  EXPECT_EQ(reader.ReadByte(), 7);
  EXPECT_EQ(reader.ReadSafeString(), "hi");
  EXPECT_EQ(reader.ReadSafeStringGetBytes(), (Bytes{0xFF}));
  EXPECT_EQ(reader.position(), 12u);
  reader.Skip(1);
  EXPECT_EQ(reader.ReadBytes(1), (Bytes{9}));
  EXPECT_TRUE(reader.atEnd());
  EXPECT_TRUE(reader.error().empty());
}

TEST(MessageReader, SafeStringsAreDecodedAsUtf8) {
  const Bytes message{5, 'a', 0x06, 0xC3, 0xA9, 0xFF, 2, 0xE0, 0x80};
  MessageReader reader(message);
  EXPECT_EQ(reader.ReadSafeString(), "a\x06\xC3\xA9\xEF\xBF\xBD");
  EXPECT_EQ(reader.ReadSafeString(), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_TRUE(reader.atEnd());
}

TEST(MessageReader, StartsAtTheOffsetAndClampsAnOffsetPastTheEnd) {
  const Bytes message{0xAA, 0xBB, 0xCC};
  MessageReader reader(message, 2);
  EXPECT_EQ(reader.remaining(), 1u);
  EXPECT_EQ(reader.ReadByte(), 0xCC);
  EXPECT_TRUE(reader.atEnd());

  // Offset 10 is pulled back to the size, 3, so remaining() is 0 and not an unsigned wraparound of
  // 3 - 10.
  MessageReader beyond(message, 10);
  EXPECT_EQ(beyond.position(), 3u);
  EXPECT_EQ(beyond.remaining(), 0u);
  EXPECT_EQ(beyond.ReadByte(), 0);
  EXPECT_FALSE(beyond.ok());
}

// A read past the end fails the reader for good and yields zeros, so a short
// message can never be acted on as if its fields were there.
TEST(MessageReader, ReadPastTheEndFailsAndStaysFailed) {
  struct Case {
    const char* name;
    Bytes message;
    // Lambdas without captures convert to this plain function pointer, so each case can bring its
    // own read and run on a reader made in the loop.
    void (*read)(MessageReader&);
    const char* error;
  };
  // The reason gives the byte where the missing field starts. For the string the length byte 5 is
  // consumed first, so its 5 bytes are missed from byte 1, not byte 0.
  const Case cases[] = {
      {"dword from three bytes",
       {1, 2, 3},
       [](MessageReader& r) { EXPECT_EQ(r.ReadDWord(), 0u); },
       "the message ends at byte 3, short of a field of 4 bytes at byte 0"},
      {"safe string longer than the rest",
       {5, 'a', 'b'},
       [](MessageReader& r) { EXPECT_EQ(r.ReadSafeString(), ""); },
       "the message ends at byte 3, short of a field of 5 bytes at byte 1"},
      {"bytes past the end",
       {1},
       [](MessageReader& r) { EXPECT_TRUE(r.ReadBytes(2).empty()); },
       "the message ends at byte 1, short of a field of 2 bytes at byte 0"},
      {"skip past the end",
       {1, 2},
       [](MessageReader& r) { r.Skip(3); },
       "the message ends at byte 2, short of a field of 3 bytes at byte 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageReader reader(c.message);
    c.read(reader);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.error(), c.error);
    // A failed reader has nothing remaining yet is not at its end, so atEnd() is true only for a
    // message read completely and without failure.
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.remaining(), 0u);
    // Later reads yield zeros and keep the first reason.
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.error(), c.error);
  }
}

TEST(MessageReader, AtEndIsFalseWhileBytesAreLeft) {
  const Bytes message{1, 2};
  MessageReader reader(message);
  reader.ReadByte();
  EXPECT_TRUE(reader.ok());
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.remaining(), 1u);
}

TEST(MessageReader, ReadEntriesReadsEveryEntryTheMessageHolds) {
  const Bytes message{3, 1, 0, 2, 0, 3, 0};
  MessageReader reader(message);
  std::vector<std::uint16_t> entries;
  // The count is an argument, so it is read before ReadEntries starts and the cursor already
  // stands on the first entry.
  EXPECT_TRUE(reader.ReadEntries(reader.ReadByte(), "words",
                                 [&] { entries.push_back(reader.ReadWord()); }));
  EXPECT_EQ(entries, (std::vector<std::uint16_t>{1, 2, 3}));
  EXPECT_TRUE(reader.atEnd());
}

// A count the message cannot hold stops at the first short entry, whatever
// the count, and names the innermost list that ran short.
TEST(MessageReader, ReadEntriesStopsAtTheFirstShortEntry) {
  const Bytes message{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 2, 0, 7};
  MessageReader reader(message);
  int calls = 0;
  EXPECT_FALSE(reader.ReadEntries(reader.ReadDWord(), "words", [&] {
    ++calls;
    reader.ReadWord();
  }));
  // The third call finds the single byte 7 where a word needs two, and the list ends there. Two
  // entries were whole, and the loop never runs on towards 4294967295.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(reader.error(), "it announces 4294967295 words but holds only 2");

  // Two groups are announced: the first has one member, 5, and the second announces three but has
  // just the 6. The inner list fails first, so its reason stands and the outer list does not
  // replace it.
  const Bytes nested{2, 1, 5, 3, 6};
  MessageReader outer(nested);
  EXPECT_FALSE(outer.ReadEntries(outer.ReadByte(), "groups", [&] {
    outer.ReadEntries(outer.ReadByte(), "members", [&] { outer.ReadByte(); });
  }));
  EXPECT_EQ(outer.error(), "it announces 3 members but holds only 1");
}

}  // namespace
}  // namespace bloomlet::net
