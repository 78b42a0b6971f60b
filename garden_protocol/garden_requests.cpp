/*
 * Builds the bytes of each garden request and sends nothing itself: a function places its
 * arguments in one wire struct, and Encode turns that struct into the message. No state is shared
 * and no call depends on an earlier one. The work lies in the field order, which often differs
 * from the parameter order, in the fixed values some messages need, and in turning tile positions
 * into coupon coordinates for part of the messages. The structs are filled by position, so a
 * change to a wire struct's field order must be matched here.
 */
#include "garden_protocol/garden_requests.h"

#include "garden_protocol/garden_goods.h"
#include "garden_wire/coupon_coords.h"
#include "garden_wire/entry_messages.h"
#include "garden_wire/field_object_messages.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "garden_wire/plant_care_messages.h"
#include "garden_wire/secret_garden_messages.h"
#include "garden_wire/shop_messages.h"
#include "garden_wire/user_action.h"

namespace bloomlet::garden::requests {

using namespace wire;

Bytes GardenLogin(std::uint32_t dwUserSN, std::uint32_t dwCCUKey, std::uint8_t byHomePremium) {
  return Encode(LoginRequest{dwUserSN, dwCCUKey, byHomePremium});
}

// The name is copied into the message, so the view has to stay valid only for this call.
Bytes RequestCoupleInfo(std::string_view szUserName) {
  return Encode(RequestCoupleInfoRequest{std::string(szUserName)});
}

// The two fields between the wedding SN and the field index always go out as 0.
Bytes RequestGardenEnter(std::uint32_t dwWeddingSN, std::uint8_t byFieldIndex) {
  return Encode(LoadGardenRequest{dwWeddingSN, 0, 0, byFieldIndex});
}

Bytes RequestServerTime() {
  return Encode(ServerTimeRequest{});
}

// The field after the period is always 0. The bank flag travels as a byte: 1 for true, 0 for
// false.
Bytes BuyCountableItem(std::uint32_t itemSN, std::uint32_t count, std::uint32_t period,
                       bool isCoupleBank) {
  return Encode(
      BuyCountableItemRequest{itemSN, count, period, 0, static_cast<std::uint8_t>(isCoupleBank)});
}

// The page is the last parameter but goes before the position in the message. All three are bytes,
// so a mixed-up order would still compile and plant on the wrong tile.
Bytes PlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos, std::uint8_t page) {
  return Encode(PlantSeedRequest{seedSN, page, xPos, yPos});
}

Bytes MovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                std::uint8_t page) {
  return Encode(MovePlantRequest{byFlowerID, page, byXPos, byYPos});
}

// Takes the plant's tile and sends coupon coordinates. A caller that has already converted the
// position would have it converted twice.
Bytes HarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                   std::uint8_t byHomePremium, std::uint8_t page) {
  return Encode(HarvestPlantRequest{byIndex, page, FlowerXToCouponX(iXPos), FlowerYToCouponY(iYPos),
                                    byHomePremium});
}

namespace {

// The care requests carry the plant's coupon coordinates.
template <typename Care>
Bytes PlantAtCoupon(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                    std::uint8_t page) {
  // Care must begin with index, page, x and y in this order, since the braces fill it by position.
  // Water, fertilizer and dust requests share that layout, which is why one template serves them.
  return Encode(Care{byIndex, page, FlowerXToCouponX(iXPos), FlowerYToCouponY(iYPos)});
}

}  // namespace

Bytes WaterFlower(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                  std::uint8_t page) {
  return PlantAtCoupon<WaterRequest>(byIndex, iXPos, iYPos, page);
}

Bytes Fertilizer(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                 std::uint8_t page) {
  return PlantAtCoupon<FertilizeRequest>(byIndex, iXPos, iYPos, page);
}

Bytes Dust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos, std::uint8_t page) {
  return PlantAtCoupon<DustRequest>(byIndex, iXPos, iYPos, page);
}

Bytes Revival(std::uint8_t byIndex) {
  return Encode(RevivalRequest{byIndex});
}

Bytes Nutrients(std::uint8_t byFlowerID) {
  return Encode(NutrientsRequest{byFlowerID});
}

Bytes BoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN) {
  return Encode(UseBoosterGrowthRequest{byFlowerID, itemSN});
}

// The item id has 16 bits here, while BoostFlower takes a 32-bit one; an id above 65535 would lose
// its high bits in the call.
Bytes UseSpecialItem(std::uint16_t itemID, std::uint8_t page) {
  return Encode(UseSpecialBoosterRequest{itemID, page});
}

// The page comes first in this message and in OpenCoupon, the reverse of the parameters.
// DeleteAccessory sends the id first, so the order cannot be carried over from one to the other.
Bytes HitBug(std::uint8_t byIndex, std::uint8_t page) {
  return Encode(HitBugRequest{page, byIndex});
}

Bytes AddAccessory(std::uint32_t itemSN, std::uint8_t xPos, std::uint8_t yPos, std::uint8_t page) {
  return Encode(AddAccessoryRequest{itemSN, page, xPos, yPos});
}

Bytes MoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos, std::uint8_t yPos,
                    std::uint8_t page) {
  return Encode(MoveAccessoryRequest{byFieldID, page, xPos, yPos});
}

// The caller gives no position, so the last two fields are filled with 0.
Bytes DeleteAccessory(std::uint8_t byFieldID, std::uint8_t page) {
  return Encode(DeleteAccessoryRequest{byFieldID, page, 0, 0});
}

Bytes OpenCoupon(std::uint8_t byCouponID, std::uint8_t page) {
  return Encode(OpenCouponRequest{page, byCouponID});
}

// `show` only selects the state constant in the third field; the action, gender and id are sent
// when hiding too.
Bytes UserAction(bool show, std::uint8_t action, std::uint8_t byUserGender, std::uint8_t id) {
  return Encode(
      UserActionRequest{action, byUserGender, show ? kUserActionShow : kUserActionHide, id});
}

Bytes UpgradeCollector(std::uint32_t dwItemSN) {
  return Encode(UpgradeCollectorRequest{dwItemSN});
}

Bytes ChangeGardenBackground(std::uint32_t dwItemSN) {
  return Encode(BackgroundChangeRequest{dwItemSN});
}

// The two positions come in different units: xPos is already a coupon x and is sent as it is,
// while yPos is a tile row and is converted once. The message holds three points on that one row:
// xPos itself, then the columns KingWormColumnX gives for steps 1 and 2.
Bytes KillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) {
  const std::uint32_t couponY = FlowerYToCouponY(yPos);
  return Encode(KingWormRequest{page, xPos, couponY, KingWormColumnX(xPos, 1), couponY,
                                KingWormColumnX(xPos, 2), couponY});
}

Bytes RequestSecretGardenEnter(std::uint32_t dwWeddingSN) {
  return Encode(LoadSecretGardenRequest{dwWeddingSN, 0, 0});
}

Bytes ExitSecretGarden() {
  return Encode(ExitSecretGardenRequest{});
}

Bytes AcceptUseSecretGarden(std::uint8_t gender) {
  return Encode(AcceptUseSecretGardenRequest{gender});
}

// The item spent is fixed to SLOT_SPECIAL_ITEM; the caller chooses only the tile.
Bytes ExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos) {
  return Encode(SecretGardenExpansionRequest{goods::SLOT_SPECIAL_ITEM, byXPos, byYPos});
}

Bytes SecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos, std::uint8_t byYPos) {
  return Encode(SecretPlantSeedRequest{seedSN, byXPos, byYPos});
}

// Unlike WaterFlower, the position is sent exactly as given. SecretFertilizer and SecretRevival do
// the same, so the caller must supply the coordinates the message expects.
Bytes SecretWater(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return Encode(SecretWaterRequest{byIndex, dwXPos, dwYPos});
}

Bytes SecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return Encode(SecretFertilizerRequest{byIndex, dwXPos, dwYPos});
}

Bytes SecretRevival(std::uint8_t byIndex, std::uint32_t xPos, std::uint32_t yPos) {
  return Encode(SecretRevivalRequest{byIndex, xPos, yPos});
}

// The one secret garden request here that converts its position. It uses the secret field's own
// pair of functions, not the pair HarvestPlant uses for the couple field.
Bytes SecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return Encode(SecretHarvestRequest{byIndex, SecretFlowerXToCouponX(dwXPos),
                                     SecretFlowerYToCouponY(dwYPos)});
}

// Carries no action code, unlike UserAction, and has its own show and hide constants.
Bytes SecretUserAction(bool show, std::uint8_t byUserGender, std::uint8_t id) {
  return Encode(
      SecretUserActionRequest{byUserGender, show ? kSecretActionShow : kSecretActionHide, id});
}

Bytes SecretOpenCoupon(std::uint8_t byCouponID, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return Encode(SecretOpenCouponRequest{byCouponID, dwXPos, dwYPos});
}

// The first field is always 1. After the type come the target and three ingredients, each as an
// item SN followed by its count. These are all 32-bit values, so the compiler would not notice an
// SN and a count that changed places.
Bytes SecretCombine(std::uint8_t byType, std::uint32_t dwTargetSN, std::uint32_t dwTargetCount,
                    std::uint32_t dwItemA, std::uint32_t dwCountA, std::uint32_t dwItemB,
                    std::uint32_t dwCountB, std::uint32_t dwItemC, std::uint32_t dwCountC) {
  return Encode(SecretCombineRequest{1, byType, dwTargetSN, dwTargetCount, dwItemA, dwCountA,
                                     dwItemB, dwCountB, dwItemC, dwCountC});
}

Bytes RequestDailyMarkInfo() {
  return Encode(ReceiveMarkInfoRequest{});
}

Bytes AddHeartMark() {
  return Encode(MarkAddHeartRequest{});
}

// Takes bytes already encoded, so the length limit counts bytes of the code page and not of UTF-8.
// A hundred Thai letters are 100 bytes here, though they would be 300 in UTF-8.
Bytes MarkText(const Bytes& szMsgThai) {
  return Encode(EditDailyMarkMessageRequest{szMsgThai});
}

Bytes RequestCoupleBankInfo(std::uint16_t byPages) {
  return Encode(CoupleBankInfoRequest{byPages});
}

Bytes RequestDepositDen(std::uint32_t dwDen) {
  return Encode(CoupleBankDepositRequest{dwDen});
}

Bytes RequestWithdrawDen(std::uint32_t dwDen) {
  return Encode(CoupleBankWithdrawRequest{dwDen});
}

Bytes RequestRewardCoupleBank(std::uint32_t dwItemSN, std::uint32_t dwItemCount,
                              std::uint32_t dwDuration) {
  return Encode(CoupleBankRewardRequest{dwItemSN, dwItemCount, dwDuration});
}

Bytes RequestNewGardenInfo() {
  return Encode(GachaKingWormInfoRequest{});
}

Bytes GardenGacha() {
  return Encode(GachaRewardRequest{});
}

Bytes GachaGolden() {
  return Encode(GachaGoldenRewardRequest{});
}

// One message refills either machine, with 1 for the golden one and 0 for the other, whereas the
// draws in GardenGacha and GachaGolden are two separate messages.
Bytes RefilGacha(bool isGoldenGacha) {
  return Encode(RefilGachaRequest{static_cast<std::uint8_t>(isGoldenGacha)});
}

}  // namespace bloomlet::garden::requests
