#pragma once

// The garden requests as plain messages (size word, marker 200, opcode,
// payload), ready for the session, written with the wire's layouts. Values the
// manager takes from the profile (wedding SN, user name, gender) are passed
// in. A request whose text does not fit its one-byte length is refused: the
// builder returns an empty array, never a cut text.

#include <cstdint>
#include <string_view>

#include "base/bytes.h"

namespace bloomlet::garden::requests {

// Couple garden entry.
Bytes GardenLogin(std::uint32_t dwUserSN, std::uint32_t dwCCUKey, std::uint8_t byHomePremium);
Bytes RequestCoupleInfo(std::string_view szUserName);
Bytes RequestGardenEnter(std::uint32_t dwWeddingSN, std::uint8_t byFieldIndex);
Bytes RequestServerTime();

// Shop.
Bytes BuyCountableItem(std::uint32_t itemSN, std::uint32_t count, std::uint32_t period,
                       bool isCoupleBank);

// Plant care. Tile positions become coupon coordinates where the message
// carries them.
Bytes PlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos, std::uint8_t page);
Bytes MovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                std::uint8_t page);
Bytes HarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                   std::uint8_t byHomePremium, std::uint8_t page);
Bytes WaterFlower(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                  std::uint8_t page);
Bytes Fertilizer(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos, std::uint8_t page);
Bytes Dust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos, std::uint8_t page);
Bytes Revival(std::uint8_t byIndex);
Bytes Nutrients(std::uint8_t byFlowerID);
Bytes BoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN);
Bytes UseSpecialItem(std::uint16_t itemID, std::uint8_t page);

// Field objects.
Bytes HitBug(std::uint8_t byIndex, std::uint8_t page);
Bytes AddAccessory(std::uint32_t itemSN, std::uint8_t xPos, std::uint8_t yPos, std::uint8_t page);
Bytes MoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos, std::uint8_t yPos,
                    std::uint8_t page);
Bytes DeleteAccessory(std::uint8_t byFieldID, std::uint8_t page);
Bytes OpenCoupon(std::uint8_t byCouponID, std::uint8_t page);
Bytes UserAction(bool show, std::uint8_t action, std::uint8_t byUserGender, std::uint8_t id);
Bytes UpgradeCollector(std::uint32_t dwItemSN);
Bytes ChangeGardenBackground(std::uint32_t dwItemSN);
// xPos is the king worm's coupon x; the worm covers that column and the next two.
Bytes KillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page);

// Secret garden.
Bytes RequestSecretGardenEnter(std::uint32_t dwWeddingSN);
Bytes ExitSecretGarden();
Bytes AcceptUseSecretGarden(std::uint8_t gender);
Bytes ExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos);
Bytes SecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos, std::uint8_t byYPos);
Bytes SecretWater(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos);
Bytes SecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos);
Bytes SecretRevival(std::uint8_t byIndex, std::uint32_t xPos, std::uint32_t yPos);
Bytes SecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos);
Bytes SecretUserAction(bool show, std::uint8_t byUserGender, std::uint8_t id);
Bytes SecretOpenCoupon(std::uint8_t byCouponID, std::uint32_t dwXPos, std::uint32_t dwYPos);
Bytes SecretCombine(std::uint8_t byType, std::uint32_t dwTargetSN, std::uint32_t dwTargetCount,
                    std::uint32_t dwItemA, std::uint32_t dwCountA, std::uint32_t dwItemB,
                    std::uint32_t dwCountB, std::uint32_t dwItemC, std::uint32_t dwCountC);

// Marks, couple bank and slot machine. `szMsgThai` is the text already in
// code page 874.
Bytes RequestDailyMarkInfo();
Bytes AddHeartMark();
Bytes MarkText(const Bytes& szMsgThai);
Bytes RequestCoupleBankInfo(std::uint16_t byPages);
Bytes RequestDepositDen(std::uint32_t dwDen);
Bytes RequestWithdrawDen(std::uint32_t dwDen);
Bytes RequestRewardCoupleBank(std::uint32_t dwItemSN, std::uint32_t dwItemCount,
                              std::uint32_t dwDuration);
Bytes RequestNewGardenInfo();
Bytes GardenGacha();
Bytes GachaGolden();
Bytes RefilGacha(bool isGoldenGacha);

}  // namespace bloomlet::garden::requests
