#include "garden_protocol/garden_requests.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/wire_message.h"

namespace bloomlet::garden {
namespace {

Bytes B(std::uint8_t value) {
  return {value};
}
Bytes W(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}
Bytes D(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}
Bytes S(const std::string& text) {
  Bytes bytes;
  bytes.reserve(1 + text.size());
  bytes.push_back(static_cast<std::uint8_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// Size word, marker 200, opcode, then the payload pieces.
Bytes Message(std::uint8_t opcode, std::initializer_list<Bytes> payload) {
  bloomlet::testing::WireMessage message;
  message.Byte(200).Byte(opcode);
  for (const Bytes& piece : payload) {
    message.Raw(piece);
  }
  return message.Build();
}

// Both sides are plain bytes, worked out before the test body runs; the body only compares them.
struct RequestCase {
  const char* name;
  Bytes built;
  Bytes expected;
};

// Without this a failed case would be printed as a raw dump of the whole struct.
void PrintTo(const RequestCase& c, std::ostream* os) {
  *os << c.name;
}

class RequestBytes : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestBytes, MatchTheMessageLayout) {
  EXPECT_EQ(GetParam().built, GetParam().expected);
}

using namespace requests;

// Some builders turn a tile into pixels: x * 32 + 119 and y * 32 + 34, so Fertilizer(8, 1, 2, 1)
// sends 151 and 98. SecretHarvest uses the offsets 339 and 144, while SecretWater sends plain tile
// numbers. Argument order often differs from wire order: PlantSeed takes the page last but sends
// it before x and y. Hiding an action is sent as 2 in opcode 29 but as 0 in opcode 57. Values that
// differ within a row make swapped fields visible.
INSTANTIATE_TEST_SUITE_P(
    EveryOpcode, RequestBytes,
    ::testing::Values(
        RequestCase{"Login", GardenLogin(0x01020304, 0xA0B0C0D0, 1),
                    Message(0, {D(0x01020304), D(0xA0B0C0D0), B(1)})},
        RequestCase{"RequestCoupleInfo", RequestCoupleInfo("Ann"), Message(6, {S("Ann")})},
        RequestCase{"RequestCoupleInfoMultiByte", RequestCoupleInfo("\xC3\xA9"),
                    Message(6, {B(2), B(0xC3), B(0xA9)})},
        RequestCase{"RequestGardenEnter", RequestGardenEnter(777, 0),
                    Message(2, {D(777), D(0), D(0), B(0)})},
        RequestCase{"ServerTime", RequestServerTime(), Message(69, {})},
        RequestCase{"BuyCountableItem", BuyCountableItem(367, 2, 30, true),
                    Message(7, {D(367), D(2), D(30), D(0), B(1)})},
        RequestCase{"BuyCountableItemWithDens", BuyCountableItem(5, 1, 0, false),
                    Message(7, {D(5), D(1), D(0), D(0), B(0)})},
        RequestCase{"PlantSeed", PlantSeed(101, 3, 4, 1), Message(8, {D(101), B(1), B(3), B(4)})},
        RequestCase{"MovePlant", MovePlant(9, 2, 5, 1), Message(9, {B(9), B(1), B(2), B(5)})},
        RequestCase{"HarvestPlant", HarvestPlant(7, 2, 3, 1, 1),
                    Message(10, {B(7), D(1), D(2 * 32 + 119), D(3 * 32 + 34), B(1)})},
        RequestCase{"WaterFlower", WaterFlower(7, 0, 0, 0),
                    Message(11, {B(7), D(0), D(119), D(34)})},
        RequestCase{"Fertilizer", Fertilizer(8, 1, 2, 1), Message(13, {B(8), D(1), D(151), D(98)})},
        RequestCase{"HitBug", HitBug(4, 1), Message(14, {B(1), B(4)})},
        RequestCase{"Dust", Dust(9, 5, 6, 0), Message(15, {B(9), D(0), D(279), D(226)})},
        RequestCase{"Revival", Revival(12), Message(16, {B(12)})},
        RequestCase{"AddAccessory", AddAccessory(3001, 4, 5, 1),
                    Message(17, {D(3001), B(1), B(4), B(5)})},
        RequestCase{"MoveAccessory", MoveAccessory(6, 1, 2, 0),
                    Message(18, {B(6), B(0), B(1), B(2)})},
        RequestCase{"DeleteAccessory", DeleteAccessory(7, 1),
                    Message(19, {B(7), B(0), B(0), B(0), B(1), B(0), B(0)})},
        RequestCase{"OpenCoupon", OpenCoupon(21, 1), Message(21, {B(1), B(21)})},
        RequestCase{"UserActionShow", UserAction(true, 1, 2, 4),
                    Message(29, {B(1), B(2), B(1), B(4)})},
        RequestCase{"UserActionHide", UserAction(false, 0, 1, 9),
                    Message(29, {B(0), B(1), B(2), B(9)})},
        RequestCase{"Nutrients", Nutrients(3), Message(30, {B(3)})},
        RequestCase{"SecretGardenEnter", RequestSecretGardenEnter(777),
                    Message(44, {D(777), D(0), D(0)})},
        RequestCase{"ExitSecretGarden", ExitSecretGarden(), Message(46, {})},
        RequestCase{"AcceptUseSecretGarden", AcceptUseSecretGarden(2), Message(47, {B(2)})},
        RequestCase{"ExpandSecretGarden", ExpandSecretGarden(3, 4),
                    Message(48, {D(99), B(3), B(4)})},
        RequestCase{"SecretPlantSeed", SecretPlantSeed(96, 1, 2), Message(50, {D(96), B(1), B(2)})},
        RequestCase{"SecretWater", SecretWater(5, 2, 3), Message(51, {B(5), D(2), D(3)})},
        RequestCase{"SecretFertilizer", SecretFertilizer(5, 2, 3), Message(54, {B(5), D(2), D(3)})},
        RequestCase{"SecretRevival", SecretRevival(5, 2, 3), Message(55, {B(5), D(2), D(3)})},
        RequestCase{"SecretHarvest", SecretHarvest(5, 2, 3),
                    Message(56, {B(5), D(2 * 32 + 339), D(3 * 32 + 144)})},
        RequestCase{"SecretUserActionShow", SecretUserAction(true, 2, 3),
                    Message(57, {B(2), B(1), B(3)})},
        RequestCase{"SecretUserActionHide", SecretUserAction(false, 1, 3),
                    Message(57, {B(1), B(0), B(3)})},
        RequestCase{"SecretOpenCoupon", SecretOpenCoupon(4, 400, 500),
                    Message(59, {B(4), D(400), D(500)})},
        RequestCase{"SecretCombine", SecretCombine(2, 270, 1, 96, 3, 97, 2, 0, 0),
                    Message(60, {B(1), B(2), D(270), D(1), D(96), D(3), D(97), D(2), D(0), D(0)})},
        RequestCase{"BoostFlower", BoostFlower(6, 93), Message(61, {B(6), D(93)})},
        RequestCase{"DailyMarkInfo", RequestDailyMarkInfo(), Message(73, {})},
        RequestCase{"AddHeartMark", AddHeartMark(), Message(74, {})},
        RequestCase{"MarkText", MarkText({0xA1, 0x41}), Message(76, {B(2), B(0xA1), B(0x41)})},
        RequestCase{"UpgradeCollector", UpgradeCollector(70), Message(94, {D(70)})},
        RequestCase{"ChangeGardenBackground", ChangeGardenBackground(0), Message(100, {D(0)})},
        RequestCase{"CoupleBankInfo", RequestCoupleBankInfo(0), Message(102, {W(0)})},
        RequestCase{"DepositDen", RequestDepositDen(1000), Message(103, {D(1000)})},
        RequestCase{"WithdrawDen", RequestWithdrawDen(130), Message(104, {D(130)})},
        RequestCase{"RewardCoupleBank", RequestRewardCoupleBank(294, 1, 720),
                    Message(105, {D(294), D(1), D(720)})},
        RequestCase{"NewGardenInfo", RequestNewGardenInfo(), Message(106, {})},
        RequestCase{"GardenGacha", GardenGacha(), Message(107, {})},
        // Coupon x 151 is column 1: the worm also covers columns 2 and 3.
        RequestCase{"KillKingWorm", KillKingWorm(151, 2, 1),
                    Message(109, {B(1), D(151), D(98), D(183), D(98), D(215), D(98)})},
        RequestCase{"UseSpecialItem", UseSpecialItem(373, 1), Message(111, {W(373), B(1)})},
        RequestCase{"GachaGolden", GachaGolden(), Message(116, {})},
        RequestCase{"RefilGachaGolden", RefilGacha(true), Message(117, {B(1)})},
        RequestCase{"RefilGachaNormal", RefilGacha(false), Message(117, {B(0)})}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// The length byte is still sent, so the server reads an empty text instead of running past the
// end: 5, 0, 200, 6, 0.
TEST(RequestText, EmptyNameIsASingleZeroLengthByte) {
  EXPECT_EQ(RequestCoupleInfo(""), Message(6, {B(0)}));
}

TEST(RequestText, LongestFittingTextIsSent) {
  // 255 is the largest value one length byte can hold.
  const Bytes text(255, 0x41);
  const Bytes built = MarkText(text);
  // Size word, marker and opcode, length byte, text: 260 bytes. It is an ASSERT so that built[4]
  // is not read from a shorter result.
  ASSERT_EQ(built.size(), 2u + 2u + 1u + 255u);
  EXPECT_EQ(built[4], 255);
}

// An empty result stands for refusal. Cutting the length down to a byte would turn 256 into 0 and
// 300 into 44, and the server would take the rest of the text for other fields.
TEST(RequestText, TextLongerThanOneLengthByteIsRefused) {
  EXPECT_TRUE(MarkText(Bytes(256, 0x41)).empty());
  // One over the limit is tried above and a far longer text here, through the string and the raw
  // byte builder.
  EXPECT_TRUE(RequestCoupleInfo(std::string(300, 'a')).empty());
}

}  // namespace
}  // namespace bloomlet::garden
