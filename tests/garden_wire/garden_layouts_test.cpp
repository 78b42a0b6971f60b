// Every garden layout written, read back and written again gives the same
// bytes; every cut short fails to read and leaves the target as it was; the
// conditional layouts carry exactly the fields their condition calls for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "garden_wire/entry_messages.h"
#include "garden_wire/field_object_messages.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "garden_wire/plant_care_messages.h"
#include "garden_wire/secret_garden_messages.h"
#include "garden_wire/shop_messages.h"
#include "net/message_reader.h"

namespace bloomlet::wire {
namespace {

// Readers start at this offset, and payload sizes are message sizes less this number.
constexpr std::size_t kHeader = 4;  // size word, marker, opcode

// Hides the message type behind two functions, so that one parameterized suite can run over
// structs that have nothing in common but their Encode and Read overloads.
struct LayoutCase {
  std::string name;
  Bytes message;
  // Reads the message's payload into a fresh value and encodes that again.
  std::function<Bytes(const Bytes&)> readAndEncode;
  // Reads `message` into a copy of the sample; the sample's encoding when
  // the read failed and changed nothing.
  std::function<bool(const Bytes&, Bytes&)> readOver;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the struct. It has to stay in the namespace of LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// Builds a case from a filled-in message. Both functions know Msg at compile time, which picks the
// matching Read and Encode. The second one captures the sample by value, since the case outlives
// the temporary that callers pass in.
template <typename Msg>
LayoutCase Case(std::string name, const Msg& sample) {
  return LayoutCase{std::move(name), Encode(sample),
                    [](const Bytes& message) {
                      net::MessageReader reader(message, kHeader);
                      // The target starts with default values, so a field that Read leaves out
                      // stays at its default and gives other bytes when the sample held something
                      // else.
                      Msg read{};
                      // Leftover bytes count as a failure too: a Read that stops early would
                      // otherwise pass for layouts whose tail is default. The empty result can't
                      // equal a message that has a header.
                      if (!Read(reader, read) || !reader.atEnd()) {
                        return Bytes{};
                      }
                      return Encode(read);
                    },
                    [sample](const Bytes& message, Bytes& after) {
                      net::MessageReader reader(message, kHeader);
                      // The read goes into a copy, so the captured sample stays intact for the
                      // next call; the test calls this once per cut length.
                      Msg target = sample;
                      const bool ok = Read(reader, target);
                      // The target is encoded whether or not the read worked. Comparing encodings
                      // means that the message structs need no equality operator.
                      after = Encode(target);
                      return ok;
                    }};
}

// The values run 0, 1, 2, 0, 1, 2 and so on, so neighbouring tiles differ and a shift by one place
// changes the bytes. The size must be kSecretTileCount, because Encode refuses an accept answer
// with 79 tiles.
Bytes Tiles() {
  Bytes tiles(kSecretTileCount);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    tiles[i] = static_cast<Byte>(i % 3);
  }
  return tiles;
}

// Gives one or more samples per message. A layout that depends on a field has a sample for several
// of its branches: the coupon answer appears with Dens, hearts, an item, a seed and an unknown
// kind. A new layout added here is covered by both GardenLayout tests.
std::vector<LayoutCase> AllLayouts() {
  LoadGardenAnswer garden;
  garden.dwGardenPoint = 340;
  garden.dwWaterCount = 7;
  garden.byWaterTank = 1;
  garden.dwGardenBgId = 9;
  // The lists hold entries so that the element layouts are written as well as the counts;
  // LoadGardenAnswerEmpty covers counts of zero. Serial numbers such as 445 and 300 don't fit in
  // one byte, so a field read too narrow would not come back the same.
  garden.seeds = {{1, 2}, {445, 1}};
  garden.accessories = {{300, 1}};
  garden.management = {{15, 2}};
  garden.byFieldType = 2;
  garden.bugs = {{1, 3, 0}};
  garden.flowers = {{7, 12, 0, 2, 3, 5, 5, 5, 1, 0, 0, 0, 0, 8}};
  garden.placedAccessories = {{4, 300, 1, 10, 2, 0, 0}};
  garden.coupons = {{3, 1, 151, 98, 0, 150}};
  garden.byUser0State = 1;
  garden.byUser1Index = 1;

  LoadSecretGardenAnswer secret;
  secret.dwSecretFieldId = 5;
  secret.byFemaleUse = 1;
  // The tiles have a fixed size and are followed by lists of varying length, so a wrong tile count
  // would show up as a misread list.
  secret.bySecretTiles = Tiles();
  secret.seeds = {{96, 2}};
  secret.items = {{200, 3}, {201, 1}};
  secret.herbs = {{1, 96, 2, 3, 4, 5, 1}};
  secret.coupons = {{2, 371, 240}};

  AcceptUseSecretGardenAnswer accept;
  accept.bySecretTiles = Tiles();

  // The single history entry mixes texts and numbers, which checks that a text's length moves the
  // reader to the right place for the number after it.
  CoupleBankInfoAnswer bank{0, 11, 2, 3, 40, 4, 50, 5, 60, {{"a", "b", 1, "c", 2}}, 900};

  // Reward 367 with reward type 0 is the one that carries its hours and expiry text.
  GachaGoldenRewardAnswer bankBook{0, 2, 0, 367, 24, 1, 0, 0, 0, 48, "2027-01-05 10:00"};
  // The same values with reward type 1 leave the time out of the message. A read can't bring back
  // the 48 hours or the text, yet the round trip holds, because the bytes are compared and not the
  // fields.
  GachaGoldenRewardAnswer avatarBook = bankBook;
  avatarBook.byGachaRewardType = 1;

  // The names become test name suffixes, so they must be unique and contain only letters and
  // digits; GoogleTest rejects a duplicate when it registers the tests.
  return {
      Case("LoginRequest", LoginRequest{1001, 77, 1}),
      Case("LoginAnswer", LoginAnswer{0, 10, 20, 30}),
      Case("LoginAnswerRefused", LoginAnswer{8}),
      Case("RequestCoupleInfoRequest", RequestCoupleInfoRequest{"romeo"}),
      Case("RequestCoupleInfoAnswer", RequestCoupleInfoAnswer{0, 42, 1, 2}),
      Case("LoadGardenRequest", LoadGardenRequest{42, 0, 0, 0}),
      Case("LoadGardenAnswer", garden),
      Case("LoadGardenAnswerEmpty", LoadGardenAnswer{}),
      Case("LoadObserverPush", LoadObserverPush{0, 0, 2}),
      Case("UpdateGardenPointPush", UpdateGardenPointPush{3, 500}),
      Case("ServerItemListPush", ServerItemListPush{0, {{68, "", 0}, {367, "soon", 7200}}}),
      Case("SpecialItemPush", SpecialItemPush{0, 1, 0, 1, 1, 1}),
      Case("ServerTimeRequest", ServerTimeRequest{}),
      Case("ServerTimeAnswer", ServerTimeAnswer{0, 23, 59, 50}),
      Case("BuyCountableItemRequest", BuyCountableItemRequest{12, 3, 0, 0, 1}),
      Case("BuyCountableItemCountable",
           BuyCountableItemAnswer{0, 1, 12, 3, 100, 5, 6, 0, "", 0, 1, 9}),
      Case("BuyCountableItemTimed",
           BuyCountableItemAnswer{0, 0, 68, 1, 100, 5, 6, 48, "later", 0, 6, 9}),
      Case("PlantSeedRequest", PlantSeedRequest{12, 1, 2, 3}),
      Case("PlantSeedAnswer", PlantSeedAnswer{0, 7, 12, 1, 2, 3}),
      Case("MovePlantRequest", MovePlantRequest{7, 1, 4, 5}),
      Case("MovePlantAnswer", MovePlantAnswer{0, 7, 1, 4, 5}),
      Case("HarvestPlantRequest", HarvestPlantRequest{7, 1, 151, 98, 1}),
      Case("HarvestPlantAnswer", HarvestPlantAnswer{0, 7}),
      Case("WaterRequest", WaterRequest{7, 1, 151, 98}),
      Case("FertilizeRequest", FertilizeRequest{7, 0, 119, 34}),
      Case("DustRequest", DustRequest{7, 2, 183, 66}),
      Case("WaterAnswer", WaterAnswer{0, 7, 5, 2}),
      Case("FertilizeAnswer", FertilizeAnswer{0, 7, 4, 2}),
      Case("DustAnswer", DustAnswer{0, 7, 3, 2}),
      Case("RevivalRequest", RevivalRequest{7}),
      Case("RevivalAnswer", RevivalAnswer{0, 7}),
      Case("FlowerStateUpdatePush", FlowerStateUpdatePush{0, 7, 1, 2, 3, 1}),
      Case("NutrientsRequest", NutrientsRequest{7}),
      Case("NutrientsAnswer", NutrientsAnswer{0, 7, 5, 5, 5}),
      Case("UseBoosterGrowthRequest", UseBoosterGrowthRequest{7, 92}),
      Case("UseBoosterGrowthAnswer", UseBoosterGrowthAnswer{0, 7, 4, 92}),
      Case("UseSpecialBoosterRequest", UseSpecialBoosterRequest{371, 1}),
      Case("UseSpecialBoosterAnswer", UseSpecialBoosterAnswer{0, 1, 371}),
      Case("HitBugRequest", HitBugRequest{1, 4}),
      Case("HitBugAnswer", HitBugAnswer{0, 1, 4, 2}),
      Case("AddAccessoryRequest", AddAccessoryRequest{300, 1, 2, 3}),
      Case("AddAccessoryAnswer", AddAccessoryAnswer{0, 4, 300, 1, 2, 3}),
      Case("MoveAccessoryRequest", MoveAccessoryRequest{4, 1, 2, 3}),
      Case("MoveAccessoryAnswer", MoveAccessoryAnswer{0, 4, 1, 2, 3}),
      Case("DeleteAccessoryRequest", DeleteAccessoryRequest{7, 1, 0, 0}),
      Case("DeleteAccessoryAnswer", DeleteAccessoryAnswer{0, 7}),
      Case("ItemDropPush", ItemDropPush{0, {3, 1, 151, 98, 2, 0}}),
      Case("OpenCouponRequest", OpenCouponRequest{1, 3}),
      Case("OpenCouponDens", OpenCouponAnswer{0, 1, 1, 3, 0, 250}),
      Case("OpenCouponHearts", OpenCouponAnswer{0, 1, 1, 3, 1, 0, 20}),
      Case("OpenCouponItem", OpenCouponAnswer{0, 0, 1, 3, 2, 0, 0, 5001, 7, 2}),
      Case("OpenCouponSeed", OpenCouponAnswer{0, 0, 1, 3, 3, 0, 0, 0, 0, 0, 12, 3, 1}),
      Case("OpenCouponUnknownKind", OpenCouponAnswer{0, 1, 1, 3, 9}),
      Case("BugSpawnPush", BugSpawnPush{0, 1, 4}),
      Case("BroadcastCoupleAvatarPush", BroadcastCoupleAvatarPush{0, 0}),
      Case("UserActionRequest", UserActionRequest{0, 1, 2, 7}),
      Case("UserActionAnswer", UserActionAnswer{0, 0, 2, 1, 7}),
      Case("ItemFullPush", ItemFullPush{0, 1}),
      Case("UpgradeCollectorRequest", UpgradeCollectorRequest{70}),
      Case("UpgradeCollectorAnswer", UpgradeCollectorAnswer{0, 24, 70}),
      Case("BackgroundChangeRequest", BackgroundChangeRequest{500}),
      Case("BackgroundChangeAnswer", BackgroundChangeAnswer{0, 500}),
      Case("KingWormRequest", KingWormRequest{1, 151, 98, 183, 98, 215, 98}),
      Case("KingWormAnswer", KingWormAnswer{0, 1}),
      Case("LoadSecretGardenRequest", LoadSecretGardenRequest{42, 0, 0}),
      Case("LoadSecretGardenAnswer", secret),
      Case("ExitSecretGardenRequest", ExitSecretGardenRequest{}),
      Case("ExitSecretGardenAnswer", ExitSecretGardenAnswer{0}),
      Case("AcceptUseSecretGardenRequest", AcceptUseSecretGardenRequest{2}),
      Case("AcceptUseSecretGardenAnswer", accept),
      Case("SecretGardenExpansionRequest", SecretGardenExpansionRequest{99, 3, 4}),
      Case("SecretGardenExpansionAnswer", SecretGardenExpansionAnswer{0, 3, 4, 99}),
      Case("SecretPlantSeedRequest", SecretPlantSeedRequest{96, 3, 4}),
      Case("SecretPlantSeedAnswer", SecretPlantSeedAnswer{0, {1, 96, 3, 4, 5, 5, 1}}),
      Case("SecretWaterRequest", SecretWaterRequest{1, 3, 4}),
      Case("SecretFertilizerRequest", SecretFertilizerRequest{1, 3, 4}),
      Case("SecretRevivalRequest", SecretRevivalRequest{1, 3, 4}),
      Case("SecretHarvestRequest", SecretHarvestRequest{1, 435, 272}),
      Case("SecretWaterAnswer", SecretWaterAnswer{0, 1, 5}),
      Case("SecretFlowerStateChangePush", SecretFlowerStateChangePush{0, 1, 2, 3, 4}),
      Case("SecretFertilizerAnswer", SecretFertilizerAnswer{0, 1, 5, 0, 3}),
      Case("SecretRevivalAnswer", SecretRevivalAnswer{0, 1, 2}),
      Case("SecretHarvestAnswer", SecretHarvestAnswer{0, 1}),
      Case("SecretUserActionRequest", SecretUserActionRequest{1, 1, 3}),
      Case("SecretUserActionAnswer", SecretUserActionAnswer{0, 2, 0, 3}),
      Case("SecretItemDropPush", SecretItemDropPush{0, {2, 371, 240}}),
      Case("SecretOpenCouponRequest", SecretOpenCouponRequest{2, 371, 240}),
      Case("SecretOpenCouponAnswer", SecretOpenCouponAnswer{0, 1, 2, 0, 0, 200}),
      Case("SecretCombineRequest", SecretCombineRequest{1, 2, 270, 1, 200, 2, 201, 1, 0, 0}),
      Case("SecretCombineMode1", SecretCombineAnswer{0, 1, 1, 0, 210, 0, 0, 200, 2, 0, 0, 0, 0, 3}),
      Case("SecretCombineMode2",
           SecretCombineAnswer{0, 1, 2, 0, 270, 0, 50, 200, 2, 201, 1, 0, 0, 3}),
      Case("SecretCombineMode3", SecretCombineAnswer{0, 0, 3, 0, 92, 0, 0, 200, 1, 0, 0, 0, 0, 1}),
      Case("UseReceiveMarkInfoRequest", ReceiveMarkInfoRequest{}),
      Case("ReceiveMarkInfoAnswer", ReceiveMarkInfoAnswer{0, 1, 0, 4, {0xA1, 0xB2}}),
      Case("MarkAddHeartRequest", MarkAddHeartRequest{}),
      Case("MarkAddHeartMale", MarkAddHeartAnswer{0, 1, 5}),
      Case("MarkAddHeartFemale", MarkAddHeartAnswer{0, 2, 6}),
      Case("MarkAddHeartOtherGender", MarkAddHeartAnswer{0, 0, 0}),
      Case("MarkRewardPush", MarkRewardPush{0, 0, 50}),
      Case("EditDailyMarkMessageRequest", EditDailyMarkMessageRequest{{0xA1, 0x20}}),
      Case("EditDailyMarkMessageAnswer", EditDailyMarkMessageAnswer{0, {0xA1}}),
      Case("CoupleBankInfoRequest", CoupleBankInfoRequest{0}),
      Case("CoupleBankInfoAnswer", bank),
      Case("CoupleBankDepositRequest", CoupleBankDepositRequest{100}),
      Case("CoupleBankWithdrawRequest", CoupleBankWithdrawRequest{130}),
      Case("CoupleBankDepositAnswer", CoupleBankDepositAnswer{0, 1000, 1}),
      Case("CoupleBankWithdrawAnswer", CoupleBankWithdrawAnswer{0, 870, 0}),
      Case("CoupleBankRewardRequest", CoupleBankRewardRequest{294, 1, 720}),
      Case("CoupleBankRewardAnswer", CoupleBankRewardAnswer{0, 294, 1, 720, "2027-02-01 00:00"}),
      Case("GachaKingWormInfoRequest", GachaKingWormInfoRequest{}),
      Case("GachaKingWormInfoAnswer", GachaKingWormInfoAnswer{0, 3, 1, 0, 1, 2, 1}),
      Case("GachaRewardRequest", GachaRewardRequest{}),
      Case("GachaRewardAnswer", GachaRewardAnswer{0, 2, 0, 371, 0, 1}),
      Case("GachaGoldenRewardRequest", GachaGoldenRewardRequest{}),
      Case("GachaGoldenRewardBankBook", bankBook),
      Case("GachaGoldenRewardAvatar367", avatarBook),
      Case("GachaGoldenRewardSeed", GachaGoldenRewardAnswer{0, 1, 0, 270, 0, 2}),
      Case("RefilGachaRequest", RefilGachaRequest{1}),
      Case("RefilGachaAnswer", RefilGachaAnswer{0, 0, 100, 200, 300}),
  };
}

class GardenLayout : public ::testing::TestWithParam<LayoutCase> {};

// Checks the header first and then the round trip, so that a bad size or marker is reported apart
// from a fault in the layout.
TEST_P(GardenLayout, ReadsBackWhatItWrote) {
  const LayoutCase& c = GetParam();
  // Encode returns an empty message when it refuses a value. This has to be fatal: the lines below
  // index into the header, and for an empty message the failed read, also empty, would compare as
  // equal.
  ASSERT_GE(c.message.size(), kHeader);
  // The size word is little-endian and includes the header: a message of 300 bytes starts with 44
  // and 1, as 44 + 256 = 300.
  EXPECT_EQ(c.message[0] | (c.message[1] << 8), static_cast<int>(c.message.size()));
  EXPECT_EQ(c.message[2], 200);
  EXPECT_EQ(c.readAndEncode(c.message), c.message);
}

// Tries each prefix from the bare header up to one byte short of the full message, which puts a
// cut inside each field and between fields.
TEST_P(GardenLayout, ACutMessageFailsAndChangesNothing) {
  const LayoutCase& c = GetParam();
  Bytes before;
  // The whole message must read first; if it didn't, the failures below would prove nothing about
  // the cuts.
  ASSERT_TRUE(c.readOver(c.message, before));
  // A message of 36 bytes is cut to 4 through 35, giving 32 reads. One without a payload skips the
  // loop.
  for (std::size_t size = kHeader; size < c.message.size(); ++size) {
    const Bytes cut(c.message.begin(), c.message.begin() + static_cast<std::ptrdiff_t>(size));
    Bytes after;
    EXPECT_FALSE(c.readOver(cut, after)) << "cut to " << size;
    // The sample's own encoding is c.message, so equal bytes mean that the failed read left the
    // target as it was, with lists neither emptied nor partly filled.
    EXPECT_EQ(after, c.message) << "cut to " << size;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMessage, GardenLayout, ::testing::ValuesIn(AllLayouts()),
                         [](const auto& info) { return info.param.name; });

// Payload sizes that only the condition of the layout explains.
struct SizeCase {
  const char* name;
  Bytes message;
  std::size_t payload;
};

class ConditionalLayout : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ConditionalLayout, CarriesTheFieldsItsConditionCallsFor) {
  EXPECT_EQ(GetParam().message.size() - kHeader, GetParam().payload);
}

// A mix answer of another mode has 3 bytes and 10 dwords, 43 in all; modes 1 and 2 add one dword
// for 47. A timed good with "ab" takes a length byte and 2 characters where a countable one has a
// single byte, hence 34 against 32, and "ignored" is never written. The refusal drops the 5 it was
// given. Dropping the time makes the golden reward 15 bytes instead of 24.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionalLayout,
    ::testing::Values(
        SizeCase{"RefusalIsTheResultAlone", Encode(LoadGardenAnswer{24, 5}), 1},
        SizeCase{"CountableGoodHasOneByteForItsText",
                 Encode(BuyCountableItemAnswer{0, 1, 12, 3, 0, 0, 0, 0, "ignored"}), 32},
        SizeCase{"TimedGoodHasItsText",
                 Encode(BuyCountableItemAnswer{0, 1, 68, 1, 0, 0, 0, 5, "ab"}), 34},
        SizeCase{"MixMode1HasADwordBeforeTheItem", Encode(SecretCombineAnswer{0, 1, 1}), 47},
        SizeCase{"MixMode2HasADwordAfterTheItem", Encode(SecretCombineAnswer{0, 1, 2}), 47},
        SizeCase{"OtherMixModesHaveNeither", Encode(SecretCombineAnswer{0, 1, 0}), 43},
        SizeCase{"HeartOfAPartnerHasTheDay", Encode(MarkAddHeartAnswer{0, 2, 3}), 3},
        SizeCase{"HeartOfNoGenderHasNothingMore", Encode(MarkAddHeartAnswer{0, 3, 9}), 2},
        SizeCase{"GoldenBankBookHasItsTime",
                 Encode(GachaGoldenRewardAnswer{0, 1, 0, 367, 0, 1, 0, 0, 0, 4, "x"}), 24},
        SizeCase{"GoldenAvatarOf367HasNoTime",
                 Encode(GachaGoldenRewardAnswer{0, 1, 1, 367, 0, 1, 0, 0, 0, 4, "x"}), 15},
        SizeCase{"CouponOfUnknownKindEndsAtTheKind", Encode(OpenCouponAnswer{0, 1, 0, 3, 7}), 5},
        SizeCase{"SecretTilesAreEightyBytes", Encode(AcceptUseSecretGardenAnswer{}), 82}),
    [](const auto& info) { return std::string(info.param.name); });

// The length is stored in one byte, so 255 is the longest text that fits. Encode returns nothing
// rather than a cut text, and its error names the message, the field and the size.
TEST(GardenEncode, RefusesATextTooLongForItsLengthByte) {
  std::string error;
  EXPECT_TRUE(Encode(RequestCoupleInfoRequest{std::string(256, 'r')}, &error).empty());
  EXPECT_NE(error.find("RequestCoupleInfo"), std::string::npos) << error;
  EXPECT_NE(error.find("szUserName"), std::string::npos) << error;
  EXPECT_NE(error.find("256 bytes"), std::string::npos) << error;
}

// The count is one byte as well, so both sides of the limit are tried: 256 entries are refused and
// 255 are accepted.
TEST(GardenEncode, RefusesAListTooLongForItsCount) {
  LoadGardenAnswer garden;
  garden.bugs.resize(256);
  std::string error;
  EXPECT_TRUE(Encode(garden, &error).empty());
  EXPECT_NE(error.find("bugs"), std::string::npos) << error;
  // The error text still holds the refusal from above, so success is judged by the returned bytes
  // and Encode is called without the optional pointer.
  garden.bugs.resize(255);
  EXPECT_FALSE(Encode(garden).empty());
}

// One tile short of the 80 that the layout has room for. There is no count on the wire to tell a
// reader about a missing tile, so the writer has to refuse it.
TEST(GardenEncode, RefusesSecretTilesOfTheWrongSize) {
  AcceptUseSecretGardenAnswer accept;
  accept.bySecretTiles.resize(79);
  EXPECT_TRUE(Encode(accept).empty());
}

}  // namespace
}  // namespace bloomlet::wire
