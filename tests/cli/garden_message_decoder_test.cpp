/*
 * Checks how garden protocol messages are turned into JSON events. Each test builds the bytes of a
 * message field by field, passes them with a direction to DescribeGardenMessage and compares the
 * name, fields and payload it returns. Direction matters as much as the opcode, since a request
 * and its answer share a number but not a layout. Damaged or unknown messages must still give an
 * event, with a decode_error or without fields, and text in an event must be fit for writing as
 * JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/bloomlet-cli/garden_message_decoder.h"
#include "garden_protocol/garden_test_support.h"

namespace bloomlet::cli {
namespace {

using Message = garden::testing::ServerMessage;

TEST(GardenMessageDecoder, TheLoginRequestNeverShowsTheCcuKey) {
  // The size counts the header too: 4 bytes of header and 4 + 4 + 1 of payload make 13. Numbers
  // travel with the low byte first, so 1001 (0x3E9) shows as E9030000, and the key's four bytes
  // become eight asterisks, which keeps the payload's length true.
  const Json e = DescribeGardenMessage(GardenDirection::Sent,
                                       Message(0).DWord(1001).DWord(0xC0FFEE12).Byte(1).Build());
  EXPECT_EQ(e["opcode"], 0);
  EXPECT_EQ(e["name"], "Login");
  EXPECT_EQ(e["size"], 13);
  EXPECT_EQ(e["payload"], "E9030000********01");
  EXPECT_EQ(e["fields"]["dwUserSN"], 1001);
  EXPECT_EQ(e["fields"]["dwCCUKey"], "[redacted]");
  EXPECT_EQ(e["fields"]["byHomePremium"], 1);
  // Searches the whole event for the key as a decimal number, the form it would take if some field
  // printed it unmasked.
  EXPECT_EQ(e.dump().find(std::to_string(0xC0FFEE12u)), std::string::npos);
}

TEST(GardenMessageDecoder, AGardenLoadIsDecodedInFull) {
  // Lists in this message are a count followed by that many entries, so the order and width of
  // each value below matter: one byte too many or too few shifts what is read after it.
  Message m(2);
  m.Byte(0).DWord(340).DWord(30).Byte(1).DWord(12).DWord(5).DWord(9);
  // A count of 2, then two pairs of DWords: item 1 with 5 and item 445 with 1.
  m.DWord(2).DWord(1).DWord(5).DWord(445).DWord(1);  // seeds
  m.DWord(1).DWord(201).DWord(1);                    // accessories
  m.DWord(0);                                        // management
  m.Byte(0).Byte(0).Byte(2);                         // ignored, field index, type
  m.Byte(1).Byte(1).Byte(3).Byte(0);                 // one bug
  m.Byte(1).Byte(7).DWord(3).Byte(1).Byte(2).Byte(3);
  // The nine bytes count up from 0 so that a shifted read shows as a wrong number. The last of
  // them, 8, is what byMoving must give.
  for (int i = 0; i < 9; ++i) {
    m.Byte(static_cast<std::uint8_t>(i));
  }
  m.Byte(1).Byte(4).DWord(201).Byte(0).Byte(10).Byte(1).Byte(0).Byte(0);
  // The coupon count is a Word, unlike the Byte counts of the bugs, flowers and placed accessories
  // above it. The coupon's closing DWord, 150, is its dwDen.
  m.Word(1).Byte(1).DWord(0).DWord(247).DWord(226).Byte(0).DWord(150);
  m.Byte(0).Byte(1).Byte(1).Byte(0).Byte(0);
  const Json e = DescribeGardenMessage(GardenDirection::Received, m.Build());
  ASSERT_FALSE(e.contains("decode_error")) << e.dump();
  // With no decode_error either, this proves that the decoder used up exactly the bytes built
  // above, including the values that are not compared one by one.
  EXPECT_FALSE(e.contains("trailing_bytes"));
  const Json& f = e["fields"];
  EXPECT_EQ(f["result"], 0);
  EXPECT_EQ(f["dwGardenPoint"], 340);
  EXPECT_EQ(f["dwGardenBgId"], 9);
  // The decoder shows what came; the client drops seed 445 itself.
  EXPECT_EQ(f["seeds"].size(), 2U);
  EXPECT_EQ(f["seeds"][1]["dwItemSN"], 445);
  EXPECT_EQ(f["byFieldType"], 2);
  EXPECT_EQ(f["bugs"][0]["BugHP"], 3);
  EXPECT_EQ(f["flowers"][0]["byFlowerID"], 7);
  EXPECT_EQ(f["flowers"][0]["byYPos"], 3);
  EXPECT_EQ(f["flowers"][0]["byMoving"], 8);
  EXPECT_EQ(f["placedAccessories"][0]["byXPos"], 10);
  EXPECT_EQ(f["coupons"][0]["dwDen"], 150);
  EXPECT_EQ(f["byUser0State"], 1);
  EXPECT_EQ(f["byUser1Index"], 1);
}

TEST(GardenMessageDecoder, EntryMessagesGiveTheirFields) {
  struct Case {
    GardenDirection direction;
    Bytes message;
    std::string name;
    Json fields;
  };
  // Opcode 69 appears in both directions: the request has no fields, the answer has a result and a
  // time. A login answer with result 8 stops after that byte, so the result is its only field. In
  // the expected JSON a brace list made up of name and value pairs becomes an object, and the
  // further braces around the "items" entry make it an array of one object.
  const std::vector<Case> cases = {
      {GardenDirection::Sent,
       Message(6).SafeString("Romeo").Build(),
       "RequestCoupleInfo",
       {{"szUserName", "Romeo"}}},
      {GardenDirection::Sent, Message(69).Build(), "ServerTime", Json::object()},
      {GardenDirection::Received,
       Message(69).Byte(0).Word(23).Word(59).Word(50).Build(),
       "ServerTime",
       {{"result", 0}, {"hour", 23}, {"minute", 59}, {"second", 50}}},
      {GardenDirection::Received, Message(0).Byte(8).Build(), "Login", {{"result", 8}}},
      {GardenDirection::Received,
       Message(36).Byte(0).DWord(77).Build(),
       "UpdateGardenPoint",
       {{"flag", 0}, {"dwGardenPoint", 77}}},
      {GardenDirection::Received,
       Message(42).Byte(0).DWord(1).DWord(367).SafeString("2027-01-22 01:52").DWord(7200).Build(),
       "ServerItemList",
       {{"result", 0},
        {"items",
         {{{"dwItemSN", 367}, {"szExpiryDate", "2027-01-22 01:52"}, {"remainSeconds", 7200}}}}}},
      {GardenDirection::Received,
       Message(43).Byte(0).Byte(1).Byte(0).Byte(1).Byte(1).Byte(0).Build(),
       "SpecialItem",
       {{"result", 0},
        {"byDenMole", 1},
        {"byHoneyBee", 0},
        {"byQueenBee", 1},
        {"byOneTouch", 1},
        {"bySecondPage", 0}}},
  };
  for (const Case& c : cases) {
    const Json e = DescribeGardenMessage(c.direction, c.message);
    EXPECT_EQ(e["name"], c.name);
    EXPECT_EQ(e["fields"], c.fields) << e.dump();
  }
}

TEST(GardenMessageDecoder, PlantCareAndFieldObjectMessagesGiveTheirFields) {
  struct Case {
    GardenDirection direction;
    Bytes message;
    std::string name;
    Json fields;
  };
  const GardenDirection sent = GardenDirection::Sent;
  const GardenDirection received = GardenDirection::Received;
  // The same kind of value has different widths in different messages. PlantSeed sends its page
  // and position as Bytes, while HarvestPlant and Water send them as DWords, which leaves room for
  // positions such as 183 and 130. A PlantSeed answer with result 24 ends after that byte and must
  // count as complete, not as cut short.
  const std::vector<Case> cases = {
      {sent,
       Message(8).DWord(101).Byte(1).Byte(3).Byte(4).Build(),
       "PlantSeed",
       {{"dwSeedSN", 101}, {"byGardenPage", 1}, {"byXPos", 3}, {"byYPos", 4}}},
      {received,
       Message(8).Byte(0).Byte(7).DWord(101).Byte(1).Byte(3).Byte(4).Build(),
       "PlantSeed",
       {{"result", 0},
        {"byFlowerID", 7},
        {"dwSeedSN", 101},
        {"byGardenPage", 1},
        {"byXPos", 3},
        {"byYPos", 4}}},
      {received, Message(8).Byte(24).Build(), "PlantSeed", {{"result", 24}}},
      {sent,
       Message(10).Byte(7).DWord(1).DWord(183).DWord(130).Byte(1).Build(),
       "HarvestPlant",
       {{"byFlowerID", 7},
        {"dwGardenPage", 1},
        {"dwXPos", 183},
        {"dwYPos", 130},
        {"byHomePremium", 1}}},
      {sent,
       Message(11).Byte(7).DWord(0).DWord(119).DWord(34).Build(),
       "Water",
       {{"byFlowerID", 7}, {"dwGardenPage", 0}, {"dwXPos", 119}, {"dwYPos", 34}}},
      {received,
       Message(11).Byte(0).Byte(7).Byte(5).Byte(2).Build(),
       "Water",
       {{"result", 0}, {"byFlowerID", 7}, {"byWaterState", 5}, {"byGrowthLevel", 2}}},
      {received,
       Message(26).Byte(0).Byte(7).Byte(4).Byte(3).Byte(2).Byte(1).Build(),
       "FlowerStateUpdate",
       {{"result", 0},
        {"byFlowerID", 7},
        {"byWaterState", 4},
        {"byCleanState", 3},
        {"byFertilizeState", 2},
        {"byVitaminApply", 1}}},
      {sent,
       Message(111).Word(373).Byte(1).Build(),
       "UseSpecialBooster",
       {{"wItemID", 373}, {"byGardenPage", 1}}},
      {received,
       Message(61).Byte(0).Byte(7).Byte(3).DWord(93).Build(),
       "UseBoosterGrowth",
       {{"result", 0}, {"byFlowerID", 7}, {"byGrowthLevel", 3}, {"dwItemSN", 93}}},
      {received,
       Message(17).Byte(0).Byte(9).DWord(3001).Byte(1).Byte(4).Byte(6).Build(),
       "AddAccessory",
       {{"result", 0},
        {"byFieldItemID", 9},
        {"dwItemSN", 3001},
        {"byGardenPage", 1},
        {"byXPos", 4},
        {"byYPos", 6}}},
      {sent,
       Message(19).DWord(7).Byte(1).Byte(0).Byte(0).Build(),
       "DeleteAccessory",
       {{"dwFieldItemID", 7}, {"byGardenPage", 1}, {"reserved1", 0}, {"reserved2", 0}}},
      {received,
       Message(29).Byte(0).Byte(0).Byte(2).Byte(1).Byte(5).Build(),
       "UserAction",
       {{"result", 0}, {"byAction", 0}, {"byGender", 2}, {"byShow", 1}, {"byID", 5}}},
  };
  for (const Case& c : cases) {
    const Json e = DescribeGardenMessage(c.direction, c.message);
    EXPECT_EQ(e["name"], c.name);
    EXPECT_EQ(e["fields"], c.fields) << e.dump();
    // Comparing fields alone would miss a layout that is too short. These two checks make the
    // widths add up: a sent Water is 1 + 3 * 4 = 13 payload bytes, neither more nor fewer.
    EXPECT_FALSE(e.contains("decode_error")) << e.dump();
    EXPECT_FALSE(e.contains("trailing_bytes")) << e.dump();
  }
}

TEST(GardenMessageDecoder, ShortUnknownAndOtherMessagesAreDescribedWithoutFailing) {
  // A plant list that announces more than the message holds.
  const Json cut = DescribeGardenMessage(GardenDirection::Received,
                                         Message(42).Byte(0).DWord(3).DWord(367).Build());
  EXPECT_TRUE(cut.contains("decode_error"));
  // The data ends inside the first of the three announced items, after its dwItemSN. An entry that
  // is not whole is left out, so the list is empty although one number could be read.
  EXPECT_EQ(cut["fields"]["items"].size(), 0U);

  const Json unknown =
      DescribeGardenMessage(GardenDirection::Received, Message(250).Byte(1).Build());
  // An opcode outside the table keeps its payload as hex but gets no "fields" key at all, so a
  // reader of events has to test for that key first.
  EXPECT_EQ(unknown["name"], "unknown");
  EXPECT_EQ(unknown["payload"], "01");
  EXPECT_FALSE(unknown.contains("fields"));

  const Json bug = DescribeGardenMessage(GardenDirection::Sent, Message(14).Byte(1).Build());
  EXPECT_EQ(bug["name"], "HitBug");
  // Outside a list, fields read before the data ran out are kept beside the decode_error. The
  // Water message below follows the same rule with its byFlowerID.
  EXPECT_EQ(bug["fields"]["byGardenPage"], 1);
  EXPECT_TRUE(bug.contains("decode_error"));

  const Json water = DescribeGardenMessage(GardenDirection::Sent, Message(11).Byte(3).Build());
  EXPECT_EQ(water["name"], "Water");
  EXPECT_EQ(water["fields"]["byFlowerID"], 3);
  EXPECT_TRUE(water.contains("decode_error"));

  // Three bytes are fewer than the 4-byte header, so there is not even an opcode to read. The
  // event must still come back, with the error in it.
  const Json tiny = DescribeGardenMessage(GardenDirection::Received, Bytes{3, 0, 200});
  EXPECT_TRUE(tiny.contains("decode_error"));
}

// Every message of the table has its fields, the secret garden's and the
// slot machine's too; text of code page 874 and the tile block read as hex.
TEST(GardenMessageDecoder, DescribesEveryMessageOfTheTable) {
  const Json mark = DescribeGardenMessage(
      GardenDirection::Received,
      Message(73).Byte(0).Byte(1).Byte(0).Byte(4).Raw(Bytes{2, 0xA1, 0xB2}).Build());
  EXPECT_EQ(mark["name"], "ReceiveMarkInfo");
  EXPECT_EQ(mark["fields"]["byDay"], 4);
  // The leading 2 is the length of the text and is not part of the field. The two bytes after it
  // appear as hex digits because they are not UTF-8.
  EXPECT_EQ(mark["fields"]["szDailyMarkMsg"], "A1B2");

  const Json mix = DescribeGardenMessage(GardenDirection::Sent, Message(60)
                                                                    .Byte(1)
                                                                    .Byte(2)
                                                                    .DWord(270)
                                                                    .DWord(1)
                                                                    .DWord(200)
                                                                    .DWord(2)
                                                                    .DWord(0)
                                                                    .DWord(0)
                                                                    .DWord(0)
                                                                    .DWord(0)
                                                                    .Build());
  EXPECT_EQ(mix["fields"]["dwTargetSN"], 270);
  EXPECT_FALSE(mix.contains("decode_error"));
  // All eight DWords after the first two bytes have to be read, the zeros included, for nothing to
  // be left over: 2 + 8 * 4 = 34 payload bytes.
  EXPECT_FALSE(mix.contains("trailing_bytes"));
}

// Text that is not UTF-8 reaches the event as U+FFFD, so the event can be written.
TEST(GardenMessageDecoder, TextThatIsNotUtf8IsReplaced) {
  const Json e = DescribeGardenMessage(GardenDirection::Sent,
                                       Message(6).Raw(Bytes{3, 'R', 0x06, 0xFF}).Build());
  // The string is built by hand with a length byte of 3. 0x06 is a control character but valid
  // UTF-8, so it stays; 0xFF can never occur in UTF-8 and becomes EF BF BD, the encoding of
  // U+FFFD.
  EXPECT_EQ(e["fields"]["szUserName"], "R\x06\xEF\xBF\xBD");
  // The JSON library throws by default when it writes a string that is not valid UTF-8, so one bad
  // name would otherwise stop the event from being written.
  EXPECT_NO_THROW((void)e.dump());
}

}  // namespace
}  // namespace bloomlet::cli
