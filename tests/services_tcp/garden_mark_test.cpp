// The daily love check over real sockets: one mark a partner a garden-clock
// day, the day count, the milestone rewards and the shared message.

#include "couple_goods_fixture.h"
#include "net/helper.h"

namespace bloomlet::services::testing {
namespace {

// Each test stores a garden, starts the server and has the partners mark or write, then checks the
// answers at both clients and the saved garden. ReadMarks asks for the current state, while
// ReadMark takes an answer that a mark has already caused. Since a mark is sent to both partners,
// each client's copy has to be read before its next message is expected.
constexpr GardenSeconds kDay = 86400;

// In male and female, 1 means that partner may still mark today and 0 that the mark is used.
struct MarkView {
  std::uint8_t male = 0;
  std::uint8_t female = 0;
  std::uint8_t day = 0;
  Bytes message;
};

MarkView ReadMarks(GardenClient& client) {
  client.Send(Op::ReceiveMarkInfo);
  net::MessageReader r = client.Expect(Op::ReceiveMarkInfo);
  EXPECT_EQ(r.ReadByte(), 0);
  MarkView view;
  view.male = r.ReadByte();
  view.female = r.ReadByte();
  view.day = r.ReadByte();
  // The message is kept as raw bytes, so tests can compare it in its code page without converting
  // it back.
  view.message = r.ReadSafeStringGetBytes();
  EXPECT_TRUE(r.atEnd());
  return view;
}

// A MarkAddHeart answer: the marking partner's gender and the day count.
std::pair<std::uint8_t, std::uint8_t> ReadMark(GardenClient& client) {
  // Nothing is sent here, so the same helper serves the partner who marked and the one who is only
  // told.
  net::MessageReader r = client.Expect(Op::MarkAddHeart);
  EXPECT_EQ(r.ReadByte(), 0);
  const std::uint8_t gender = r.ReadByte();
  const std::uint8_t day = r.ReadByte();
  EXPECT_TRUE(r.atEnd());
  return {gender, day};
}

class LoveCheckTest : public CoupleGoodsTest {};

TEST_F(LoveCheckTest, EachPartnerMarksOnceADayAndBothSeeTheCount) {
  GardenState garden = GoodsGarden();
  garden.byDay = 2;
  Put(garden);
  Start();
  EnterBoth();
  const MarkView fresh = ReadMarks(*juliet);
  EXPECT_EQ(fresh.male, 1);
  EXPECT_EQ(fresh.female, 1);
  EXPECT_EQ(fresh.day, 2);

  romeo->Send(Op::MarkAddHeart);
  // Romeo is gender 1 and Juliet 2. The count rises with each mark, not each day: 2 becomes 3 with
  // his and 4 with hers.
  EXPECT_EQ(ReadMark(*romeo), std::make_pair(std::uint8_t{1}, std::uint8_t{3}));
  EXPECT_EQ(ReadMark(*juliet), std::make_pair(std::uint8_t{1}, std::uint8_t{3}));
  juliet->Send(Op::MarkAddHeart);
  EXPECT_EQ(ReadMark(*juliet), std::make_pair(std::uint8_t{2}, std::uint8_t{4}));
  EXPECT_EQ(ReadMark(*romeo), std::make_pair(std::uint8_t{2}, std::uint8_t{4}));
  romeo->Send(Op::MarkAddHeart);
  EXPECT_EQ(romeo->ExpectResult(Op::MarkAddHeart), Result::AlreadyMarked);
  // A refusal goes only to the sender; the partner hears nothing.
  EXPECT_TRUE(juliet->Quiet());

  const MarkView marked = ReadMarks(*romeo);
  EXPECT_EQ(marked.male, 0);
  EXPECT_EQ(marked.female, 0);
  EXPECT_EQ(Stored().byDay, 4);
}

TEST_F(LoveCheckTest, ANewGardenDayLetsBothMarkAgain) {
  GardenState garden = GoodsGarden();
  garden.markDayStartedAt = GardenClock::RealNow() - 2 * kDay;
  // Both marks are stored as used, so reading 1 for each below can only come from the new day.
  garden.byMaleState = 0;
  garden.byFemaleState = 0;
  Put(garden);
  Start();
  EnterBoth();
  const MarkView view = ReadMarks(*romeo);
  EXPECT_EQ(view.male, 1);
  EXPECT_EQ(view.female, 1);
}

TEST_F(LoveCheckTest, MilestoneDaysRewardBothPartners) {
  struct Case {
    std::uint8_t dayBefore;
    std::uint16_t itemID;
    std::uint16_t qty;
  };
  // Marking from day 5 reaches 6 and gives 50 couple points, sent as item 0; from 23 it reaches 24
  // and gives one of item 371.
  for (const Case& c : {Case{5, 0, 50}, Case{23, 371, 1}}) {
    SCOPED_TRACE(int{c.dayBefore});
    GardenState garden = GoodsGarden();
    garden.byDay = c.dayBefore;
    Restart(garden);
    const std::uint32_t points = CouplePoints();
    romeo->Send(Op::MarkAddHeart);
    for (GardenClient* partner : {romeo.get(), juliet.get()}) {
      // The mark's answer arrives before the reward and must be taken first.
      ReadMark(*partner);
      net::MessageReader r = partner->Expect(Op::MarkReward);
      EXPECT_EQ(r.ReadByte(), 0);
      EXPECT_EQ(r.ReadWord(), c.itemID);
      EXPECT_EQ(r.ReadWord(), c.qty);
    }
    if (c.itemID == 0) {
      // Both partners are told of the reward, but the couple's shared points rise by 50 only once.
      EXPECT_EQ(CouplePoints(), points + c.qty);
    } else {
      EXPECT_EQ(BagCount(Stored().myManagement, c.itemID), 1u + c.qty);
    }
  }
}

TEST_F(LoveCheckTest, TheSharedMessageReachesThePartnerInItsCodePage) {
  Start();
  EnterBoth();
  const Bytes thai = net::Helper::ConvertToThaiString("\u0e23\u0e31\u0e01 you");
  // The text goes out as a length byte and that many raw bytes, so the length counts encoded
  // bytes, not characters.
  juliet->Send(Op::EditDailyMarkMessage,
               Fields().Byte(static_cast<std::uint8_t>(thai.size())).Raw(thai));
  for (GardenClient* partner : {juliet.get(), romeo.get()}) {
    net::MessageReader r = partner->Expect(Op::EditDailyMarkMessage);
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadSafeStringGetBytes(), thai);
  }
  EXPECT_EQ(ReadMarks(*romeo).message, thai);
  EXPECT_EQ(Stored().szDailyMarkMsg, thai);
}

TEST_F(LoveCheckTest, AMessageShorterThanItsByteCountClosesTheConnectionAndIsNotKept) {
  GardenState garden = GoodsGarden();
  garden.szDailyMarkMsg = net::Helper::ConvertToThaiString("keep");
  Put(garden);
  Start();
  EnterBoth();
  // The count promises 10 bytes but only 2 follow.
  juliet->Send(Op::EditDailyMarkMessage, Fields().Byte(10).Raw({'a', 'b'}));
  // Waiting for the disconnect ensures the server has dealt with the message before the stored
  // text is read.
  EXPECT_TRUE(juliet->WaitForDisconnect());
  EXPECT_EQ(Stored().szDailyMarkMsg, net::Helper::ConvertToThaiString("keep"));
}

TEST_F(LoveCheckTest, ACoupleWithoutTheLoveCheckIsRefused) {
  GardenState garden = GoodsGarden();
  // This replaces the whole item list, leaving the couple with item 367 alone, which does not
  // bring the love check.
  garden.myItem = {{367, 0}};
  Put(garden);
  Start();
  EnterBoth();
  romeo->Send(Op::MarkAddHeart);
  EXPECT_EQ(romeo->ExpectResult(Op::MarkAddHeart), Result::NoLoveCheck);
  EXPECT_EQ(Stored().byDay, 0);
}

}  // namespace
}  // namespace bloomlet::services::testing
