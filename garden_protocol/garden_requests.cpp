/*
 * Builds the outgoing garden messages as byte arrays and keeps no state between calls. Each
 * builder creates a temporary Request with its opcode, chains the payload fields in wire order and
 * ends with Finish, which sets the size and returns the bytes. Order and width of the fields are
 * the contract: they often differ from the parameter order, so editing a chain changes the message
 * layout. Requests of one shape share PlantAtCoupon, HerbAt or Empty.
 */
#include "garden_protocol/garden_requests.h"

#include <string>

#include "garden_protocol/coupon_coords.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_opcodes.h"
#include "net/packet.h"

namespace bloomlet::garden::requests {

namespace {

constexpr std::size_t kMaxSafeStringBytes = 255;

// One garden request under construction: marker and opcode first, then the
// payload fields in the order written.
class Request {
 public:
  explicit Request(GardenOpcode opcode) {
    packet_.GardenWriteStart();
    packet_.WriteByte(static_cast<std::uint8_t>(opcode));
  }

  Request& Byte(std::uint8_t value) {
    packet_.WriteByte(value);
    return *this;
  }
  Request& Word(std::uint16_t value) {
    packet_.WriteWord(value);
    return *this;
  }
  Request& DWord(std::uint32_t value) {
    packet_.WriteDWord(value);
    return *this;
  }
  // Remembers an oversized text instead of stopping the chain. The && keeps fits_ false after one
  // failure: 300 bytes followed by 10 still end in an empty result. 255 bytes pass and 256 do not.
  Request& SafeString(std::string_view text) {
    fits_ = fits_ && text.size() <= kMaxSafeStringBytes;
    packet_.WriteSafeString(std::string(text));
    return *this;
  }
  Request& SafeString(const Bytes& data) {
    fits_ = fits_ && data.size() <= kMaxSafeStringBytes;
    packet_.WriteSafeString(data);
    return *this;
  }

  // Ends the chain. If a text did not fit, everything written is discarded for an empty array,
  // which cannot be mistaken for a request because a real one holds at least its header.
  // PrepareSize comes after the last field because the size depends on all of them.
  Bytes Finish() {
    if (!fits_) {
      return {};
    }
    packet_.PrepareSize();
    return packet_.GetPacket();
  }

 private:
  net::Packet packet_;
  bool fits_ = true;
};

// Requests that carry a plant id, a page and the plant's coupon coordinates.
Bytes PlantAtCoupon(GardenOpcode opcode, std::uint8_t byIndex, std::uint32_t iXPos,
                    std::uint32_t iYPos, std::uint8_t page) {
  // The page is widened to a DWord here, while PlantSeed and MovePlant send it as a byte. Callers
  // must pass tile positions; coupon coordinates would be converted a second time.
  return Request(opcode)
      .Byte(byIndex)
      .DWord(page)
      .DWord(FlowerXToCouponX(iXPos))
      .DWord(FlowerYToCouponY(iYPos))
      .Finish();
}

// Writes the position exactly as given and carries no page, so each caller decides which
// coordinate system goes out.
Bytes HerbAt(GardenOpcode opcode, std::uint8_t byIndex, std::uint32_t x, std::uint32_t y) {
  return Request(opcode).Byte(byIndex).DWord(x).DWord(y).Finish();
}

Bytes Empty(GardenOpcode opcode) {
  return Request(opcode).Finish();
}

}  // namespace

Bytes GardenLogin(std::uint32_t dwUserSN, std::uint32_t dwCCUKey, std::uint8_t byHomePremium) {
  return Request(GardenOpcode::Login).DWord(dwUserSN).DWord(dwCCUKey).Byte(byHomePremium).Finish();
}

Bytes RequestCoupleInfo(std::string_view szUserName) {
  return Request(GardenOpcode::RequestCoupleInfo).SafeString(szUserName).Finish();
}

// The two zero DWords hold their places in the layout; without them the field index would move
// from payload offset 12 to 4.
Bytes RequestGardenEnter(std::uint32_t dwWeddingSN, std::uint8_t byFieldIndex) {
  return Request(GardenOpcode::LoadGarden)
      .DWord(dwWeddingSN)
      .DWord(0)
      .DWord(0)
      .Byte(byFieldIndex)
      .Finish();
}

Bytes RequestServerTime() {
  return Empty(GardenOpcode::ServerTime);
}

// The fixed zero DWord before the flag keeps that byte at payload offset 16.
Bytes BuyCountableItem(std::uint32_t itemSN, std::uint32_t count, std::uint32_t period,
                       bool isCoupleBank) {
  return Request(GardenOpcode::BuyCountableItem)
      .DWord(itemSN)
      .DWord(count)
      .DWord(period)
      .DWord(0)
      .Byte(isCoupleBank ? 1 : 0)
      .Finish();
}

// page is the last parameter but is written ahead of the tile, and the tile goes out as plain
// bytes without conversion to coupon coordinates.
Bytes PlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos, std::uint8_t page) {
  return Request(GardenOpcode::PlantSeed).DWord(seedSN).Byte(page).Byte(xPos).Byte(yPos).Finish();
}

Bytes MovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                std::uint8_t page) {
  return Request(GardenOpcode::MovePlant)
      .Byte(byFlowerID)
      .Byte(page)
      .Byte(byXPos)
      .Byte(byYPos)
      .Finish();
}

// Has the PlantAtCoupon layout plus a trailing byte. It cannot call that helper, because Finish
// would have set the size before byHomePremium was written.
Bytes HarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                   std::uint8_t byHomePremium, std::uint8_t page) {
  return Request(GardenOpcode::HarvestPlant)
      .Byte(byIndex)
      .DWord(page)
      .DWord(FlowerXToCouponX(iXPos))
      .DWord(FlowerYToCouponY(iYPos))
      .Byte(byHomePremium)
      .Finish();
}

Bytes WaterFlower(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                  std::uint8_t page) {
  return PlantAtCoupon(GardenOpcode::Water, byIndex, iXPos, iYPos, page);
}

Bytes Fertilizer(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                 std::uint8_t page) {
  return PlantAtCoupon(GardenOpcode::Fertilize, byIndex, iXPos, iYPos, page);
}

Bytes Dust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos, std::uint8_t page) {
  return PlantAtCoupon(GardenOpcode::Dust, byIndex, iXPos, iYPos, page);
}

Bytes Revival(std::uint8_t byIndex) {
  return Request(GardenOpcode::Revival).Byte(byIndex).Finish();
}

Bytes Nutrients(std::uint8_t byFlowerID) {
  return Request(GardenOpcode::Nutrients).Byte(byFlowerID).Finish();
}

Bytes BoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN) {
  return Request(GardenOpcode::UseBoosterGrowth).Byte(byFlowerID).DWord(itemSN).Finish();
}

Bytes UseSpecialItem(std::uint16_t itemID, std::uint8_t page) {
  return Request(GardenOpcode::UseSpecialBooster).Word(itemID).Byte(page).Finish();
}

// The page is written first, the reverse of the parameter order, as in OpenCoupon. Both are bytes,
// so the compiler would not notice a swap.
Bytes HitBug(std::uint8_t byIndex, std::uint8_t page) {
  return Request(GardenOpcode::HitBug).Byte(page).Byte(byIndex).Finish();
}

Bytes AddAccessory(std::uint32_t itemSN, std::uint8_t xPos, std::uint8_t yPos, std::uint8_t page) {
  return Request(GardenOpcode::AddAccessory)
      .DWord(itemSN)
      .Byte(page)
      .Byte(xPos)
      .Byte(yPos)
      .Finish();
}

Bytes MoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos, std::uint8_t yPos,
                    std::uint8_t page) {
  return Request(GardenOpcode::MoveAccessory)
      .Byte(byFieldID)
      .Byte(page)
      .Byte(xPos)
      .Byte(yPos)
      .Finish();
}

// byFieldID is widened to a DWord, though MoveAccessory sends it as a byte. With the two zero
// bytes in place of x and y, the layout matches AddAccessory.
Bytes DeleteAccessory(std::uint8_t byFieldID, std::uint8_t page) {
  return Request(GardenOpcode::DeleteAccessory)
      .DWord(byFieldID)
      .Byte(page)
      .Byte(0)
      .Byte(0)
      .Finish();
}

Bytes OpenCoupon(std::uint8_t byCouponID, std::uint8_t page) {
  return Request(GardenOpcode::OpenCoupon).Byte(page).Byte(byCouponID).Finish();
}

// Hiding is sent as 2, not 0. SecretUserAction uses 0 for it and has no action byte, so the two
// layouts are not interchangeable.
Bytes UserAction(bool show, std::uint8_t action, std::uint8_t byUserGender, std::uint8_t id) {
  return Request(GardenOpcode::UserAction)
      .Byte(action)
      .Byte(byUserGender)
      .Byte(show ? 1 : 2)
      .Byte(id)
      .Finish();
}

Bytes UpgradeCollector(std::uint32_t dwItemSN) {
  return Request(GardenOpcode::UpgradeCollector).DWord(dwItemSN).Finish();
}

Bytes ChangeGardenBackground(std::uint32_t dwItemSN) {
  return Request(GardenOpcode::BackgroundChange).DWord(dwItemSN).Finish();
}

// xPos is already a coupon coordinate, while yPos is a tile row and still needs converting. The x
// is turned into a column only to step along the tiles: if it falls in column 4, the message
// carries xPos itself, then the coupon x of columns 5 and 6, each paired with the same y.
Bytes KillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) {
  const std::uint32_t column = CouponXToFlowerX(xPos);
  const std::uint32_t couponY = FlowerYToCouponY(yPos);
  return Request(GardenOpcode::KingWorm)
      .Byte(page)
      .DWord(xPos)
      .DWord(couponY)
      .DWord(FlowerXToCouponX(column + 1))
      .DWord(couponY)
      .DWord(FlowerXToCouponX(column + 2))
      .DWord(couponY)
      .Finish();
}

Bytes RequestSecretGardenEnter(std::uint32_t dwWeddingSN) {
  return Request(GardenOpcode::LoadSecretGarden).DWord(dwWeddingSN).DWord(0).DWord(0).Finish();
}

Bytes ExitSecretGarden() {
  return Empty(GardenOpcode::ExitSecretGarden);
}

Bytes AcceptUseSecretGarden(std::uint8_t gender) {
  return Request(GardenOpcode::AcceptUseSecretGarden).Byte(gender).Finish();
}

Bytes ExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos) {
  return Request(GardenOpcode::SecretGardenExpansion)
      .DWord(goods::SLOT_SPECIAL_ITEM)
      .Byte(byXPos)
      .Byte(byYPos)
      .Finish();
}

Bytes SecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos, std::uint8_t byYPos) {
  return Request(GardenOpcode::SecretPlantSeed).DWord(seedSN).Byte(byXPos).Byte(byYPos).Finish();
}

Bytes SecretWater(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return HerbAt(GardenOpcode::SecretWater, byIndex, dwXPos, dwYPos);
}

Bytes SecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return HerbAt(GardenOpcode::SecretFertilizer, byIndex, dwXPos, dwYPos);
}

Bytes SecretRevival(std::uint8_t byIndex, std::uint32_t xPos, std::uint32_t yPos) {
  return HerbAt(GardenOpcode::SecretRevival, byIndex, xPos, yPos);
}

// The one secret garden request that converts its position, with the secret field's own functions;
// watering, fertilizing and revival send theirs unchanged.
Bytes SecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return HerbAt(GardenOpcode::SecretHarvest, byIndex, SecretFlowerXToCouponX(dwXPos),
                SecretFlowerYToCouponY(dwYPos));
}

Bytes SecretUserAction(bool show, std::uint8_t byUserGender, std::uint8_t id) {
  return Request(GardenOpcode::SecretUserAction)
      .Byte(byUserGender)
      .Byte(show ? 1 : 0)
      .Byte(id)
      .Finish();
}

Bytes SecretOpenCoupon(std::uint8_t byCouponID, std::uint32_t dwXPos, std::uint32_t dwYPos) {
  return HerbAt(GardenOpcode::SecretOpenCoupon, byCouponID, dwXPos, dwYPos);
}

// The payload is a constant 1, the type byte, then four pairs of item and count, target first. All
// eight DWords are written even when they are zero, so it is 34 bytes long every time.
Bytes SecretCombine(std::uint8_t byType, std::uint32_t dwTargetSN, std::uint32_t dwTargetCount,
                    std::uint32_t dwItemA, std::uint32_t dwCountA, std::uint32_t dwItemB,
                    std::uint32_t dwCountB, std::uint32_t dwItemC, std::uint32_t dwCountC) {
  return Request(GardenOpcode::SecretCombine)
      .Byte(1)
      .Byte(byType)
      .DWord(dwTargetSN)
      .DWord(dwTargetCount)
      .DWord(dwItemA)
      .DWord(dwCountA)
      .DWord(dwItemB)
      .DWord(dwCountB)
      .DWord(dwItemC)
      .DWord(dwCountC)
      .Finish();
}

Bytes RequestDailyMarkInfo() {
  return Empty(GardenOpcode::ReceiveMarkInfo);
}

Bytes AddHeartMark() {
  return Empty(GardenOpcode::MarkAddHeart);
}

// This and RequestCoupleInfo are the only builders that can return an empty array, since no other
// carries text.
Bytes MarkText(const Bytes& szMsgThai) {
  return Request(GardenOpcode::EditDailyMarkMessage).SafeString(szMsgThai).Finish();
}

Bytes RequestCoupleBankInfo(std::uint16_t byPages) {
  return Request(GardenOpcode::CoupleBankInfo).Word(byPages).Finish();
}

Bytes RequestDepositDen(std::uint32_t dwDen) {
  return Request(GardenOpcode::CoupleBankDeposit).DWord(dwDen).Finish();
}

Bytes RequestWithdrawDen(std::uint32_t dwDen) {
  return Request(GardenOpcode::CoupleBankWithdraw).DWord(dwDen).Finish();
}

Bytes RequestRewardCoupleBank(std::uint32_t dwItemSN, std::uint32_t dwItemCount,
                              std::uint32_t dwDuration) {
  return Request(GardenOpcode::CoupleBankReward)
      .DWord(dwItemSN)
      .DWord(dwItemCount)
      .DWord(dwDuration)
      .Finish();
}

Bytes RequestNewGardenInfo() {
  return Empty(GardenOpcode::GachaKingWormInfo);
}

Bytes GardenGacha() {
  return Empty(GardenOpcode::GachaReward);
}

Bytes GachaGolden() {
  return Empty(GardenOpcode::GachaGoldenReward);
}

Bytes RefilGacha(bool isGoldenGacha) {
  return Request(GardenOpcode::RefilGacha).Byte(isGoldenGacha ? 1 : 0).Finish();
}

}  // namespace bloomlet::garden::requests
