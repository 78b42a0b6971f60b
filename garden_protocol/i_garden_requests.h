#pragma once

// The requests the client's screens send to the garden server. The garden
// server client provides it in its scene; the field, the economy, the secret
// garden and the shell reach it with scene.Use<IGardenRequests>, which skips
// the call when no client is there. Main thread. Each request does nothing
// while there is no session.

#include <cstdint>
#include <string>

namespace bloomlet::garden {

class IGardenRequests {
 public:
  virtual ~IGardenRequests() = default;

  // Shop.
  virtual void SendBuyCountableItem(std::uint32_t itemSN, std::uint32_t count, std::uint32_t period,
                                    bool isCoupleBank) = 0;

  // Plant care. Positions of harvest, water, fertiliser and dust are tile
  // positions; the coupon coordinates are computed from them.
  virtual void SendPlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos,
                             std::uint8_t page) = 0;
  virtual void SendMovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                             std::uint8_t page) = 0;
  virtual void SendHarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                                std::uint8_t byHomePremium, std::uint8_t page) = 0;
  virtual void SendWaterFlower(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                               std::uint8_t page) = 0;
  virtual void SendFertilizer(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                              std::uint8_t page) = 0;
  virtual void SendDust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                        std::uint8_t page) = 0;
  virtual void SendRevival(std::uint8_t byIndex) = 0;
  virtual void SendNutrients(std::uint8_t byFlowerID) = 0;
  virtual void SendBoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN) = 0;
  virtual void SendUseSpecialItem(std::uint16_t itemID, std::uint8_t page) = 0;

  // Field objects.
  virtual void SendHitBug(std::uint8_t byIndex, std::uint8_t page) = 0;
  virtual void SendKillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) = 0;
  virtual void SendAddAccessory(std::uint32_t itemSN, std::uint8_t xPos, std::uint8_t yPos,
                                std::uint8_t page) = 0;
  virtual void SendMoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos, std::uint8_t yPos,
                                 std::uint8_t page) = 0;
  virtual void SendDeleteAccessory(std::uint8_t byFieldID, std::uint8_t page) = 0;
  virtual void SendOpenCoupon(std::uint8_t byCouponID, std::uint8_t page) = 0;
  // Remembers `id` as the current action, then sends.
  virtual void SendUserAction(bool show, std::uint8_t action, std::uint8_t id) = 0;
  // Hides the current action's icon; nothing when there is no current action.
  virtual void SendCancelIcon() = 0;
  virtual void SendUpgradeCollector(std::uint32_t dwItemSN) = 0;
  virtual void SendChangeGardenBackground(std::uint32_t dwItemSN) = 0;

  // Secret garden. Entering goes out only while the secret garden is not
  // loaded, every other request only while it is. Entering and leaving say
  // whether their request went out.
  virtual bool SendRequestSecretGardenEnter() = 0;
  virtual bool SendExitSecretGarden() = 0;
  virtual void SendAcceptUseSecretGarden(std::uint8_t gender) = 0;
  virtual void SendExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos) = 0;
  virtual void SendSecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos,
                                   std::uint8_t byYPos) = 0;
  virtual void SendSecretWater(std::uint8_t byIndex, std::uint32_t dwXPos,
                               std::uint32_t dwYPos) = 0;
  virtual void SendSecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos,
                                    std::uint32_t dwYPos) = 0;
  virtual void SendSecretRevival(std::uint8_t byIndex, std::uint32_t xPos, std::uint32_t yPos) = 0;
  virtual void SendSecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos,
                                 std::uint32_t dwYPos) = 0;
  // Remembers `id` as the current secret action, then sends.
  virtual void SendSecretUserAction(bool show, std::uint8_t id) = 0;
  // Hides the current secret action's icon; nothing when there is none.
  virtual void SendSecretCancelIcon() = 0;
  virtual void SendSecretOpenCoupon(std::uint8_t byCouponID, std::uint32_t dwXPos,
                                    std::uint32_t dwYPos) = 0;
  virtual void SendSecretCombine(std::uint8_t byType, std::uint32_t dwTargetSN,
                                 std::uint32_t dwTargetCount, std::uint32_t dwItemA,
                                 std::uint32_t dwCountA, std::uint32_t dwItemB,
                                 std::uint32_t dwCountB, std::uint32_t dwItemC,
                                 std::uint32_t dwCountC) = 0;

  // Daily marks.
  virtual void SendRequestDailyMarkInfo() = 0;
  virtual void SendAddHeartMark() = 0;
  // The text goes out in code page 874; one longer than 255 bytes there is
  // refused with an error in the log.
  virtual void SendMarkText(const std::string& szMsg) = 0;

  // Couple bank and slot machine.
  virtual void SendRequestCoupleBankInfo(std::uint16_t byPages) = 0;
  virtual void SendRequestDepositDen(std::uint32_t dwDen) = 0;
  virtual void SendRequestWithdrawDen(std::uint32_t dwDen) = 0;
  virtual void SendRequestRewardCoupleBank(std::uint32_t dwItemSN, std::uint32_t dwItemCount,
                                           std::uint32_t dwDuration) = 0;
  virtual void SendRequestNewGardenInfo() = 0;
  virtual void SendGardenGacha() = 0;
  virtual void SendGachaGolden() = 0;
  virtual void SendRefilGacha(bool isGoldenGacha) = 0;
};

}  // namespace bloomlet::garden
