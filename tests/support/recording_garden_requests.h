/*
 * Implements the garden request interface for tests by writing each request down. The typed
 * overrides all lead to the private Add, which makes one line of text, and then to Record, which
 * adds the time and stores both in the public list. A test hands this object to the code under
 * test as an IGardenRequests, lets it run, then reads the list whole, as texts, or filtered by
 * name. The clock may come with the constructor or later through SetClock; it affects only
 * requests made after that.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "garden_protocol/i_garden_requests.h"

namespace bloomlet::testing {

// Records each request as "Name(arg, …)" (numbers in decimal, flags as 0 or
// 1, texts in quotes) with the time it went out, in order. It records what
// the screens ask for: the gates of the garden server client are not here.
class RecordingGardenRequests : public garden::IGardenRequests {
 public:
  // One recorded request; the text is complete when the entry is made.
  struct Sent {
    std::string call;
    // In whatever unit the clock function uses. A 0 can mean that there was no clock or that the
    // clock read 0.
    double time;
  };

  // `now` gives the time of each request; 0 without it.
  explicit RecordingGardenRequests(std::function<double()> now = {});
  // Entries already recorded keep their times. Passing an empty function makes later requests
  // record 0 again. Whatever the function refers to must live as long as requests are made.
  void SetClock(std::function<double()> now) { now_ = std::move(now); }

  // Oldest first, and it grows until Clear. It is public so that a test can check times as well as
  // texts; adding a request may move the entries, so references into it should not be held across
  // one.
  std::vector<Sent> sent;
  // The texts alone, without times, as a copy that is easy to compare with an expected list.
  std::vector<std::string> calls() const;
  // The calls whose name is `name`.
  std::vector<std::string> CallsOf(const std::string& name) const;
  // Drops the entries but keeps the clock, so a test can pass over its setup requests and check
  // only what follows.
  void Clear() { sent.clear(); }

  // The flag comes last in the record: item 100, count 2, period 7 and false give
  // "SendBuyCountableItem(100, 2, 7, 0)".
  void SendBuyCountableItem(std::uint32_t itemSN, std::uint32_t count, std::uint32_t period,
                            bool isCoupleBank) override;
  void SendPlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos,
                     std::uint8_t page) override;
  void SendMovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                     std::uint8_t page) override;
  // The premium byte stands before the page, so the page is the fifth value in the record and not
  // the fourth as in the watering request.
  void SendHarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                        std::uint8_t byHomePremium, std::uint8_t page) override;
  void SendWaterFlower(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                       std::uint8_t page) override;
  void SendFertilizer(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                      std::uint8_t page) override;
  void SendDust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                std::uint8_t page) override;
  void SendRevival(std::uint8_t byIndex) override;
  void SendNutrients(std::uint8_t byFlowerID) override;
  void SendBoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN) override;
  void SendUseSpecialItem(std::uint16_t itemID, std::uint8_t page) override;
  void SendHitBug(std::uint8_t byIndex, std::uint8_t page) override;
  void SendKillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) override;
  void SendAddAccessory(std::uint32_t itemSN, std::uint8_t xPos, std::uint8_t yPos,
                        std::uint8_t page) override;
  void SendMoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos, std::uint8_t yPos,
                         std::uint8_t page) override;
  void SendDeleteAccessory(std::uint8_t byFieldID, std::uint8_t page) override;
  void SendOpenCoupon(std::uint8_t byCouponID, std::uint8_t page) override;
  void SendUserAction(bool show, std::uint8_t action, std::uint8_t id) override;
  void SendCancelIcon() override;
  void SendUpgradeCollector(std::uint32_t dwItemSN) override;
  void SendChangeGardenBackground(std::uint32_t dwItemSN) override;
  // This and the exit request are the two that return a value. The recorder returns true for both,
  // so it cannot play a request that was turned down.
  bool SendRequestSecretGardenEnter() override;
  bool SendExitSecretGarden() override;
  void SendAcceptUseSecretGarden(std::uint8_t gender) override;
  void SendExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos) override;
  void SendSecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos, std::uint8_t byYPos) override;
  void SendSecretWater(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) override;
  void SendSecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos,
                            std::uint32_t dwYPos) override;
  void SendSecretRevival(std::uint8_t byIndex, std::uint32_t xPos, std::uint32_t yPos) override;
  void SendSecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos, std::uint32_t dwYPos) override;
  void SendSecretUserAction(bool show, std::uint8_t id) override;
  void SendSecretCancelIcon() override;
  void SendSecretOpenCoupon(std::uint8_t byCouponID, std::uint32_t dwXPos,
                            std::uint32_t dwYPos) override;
  // After the type come the target and its count, then three item and count pairs. All nine values
  // are recorded, zeros too, so an expected text must spell them all out.
  void SendSecretCombine(std::uint8_t byType, std::uint32_t dwTargetSN, std::uint32_t dwTargetCount,
                         std::uint32_t dwItemA, std::uint32_t dwCountA, std::uint32_t dwItemB,
                         std::uint32_t dwCountB, std::uint32_t dwItemC,
                         std::uint32_t dwCountC) override;
  void SendRequestDailyMarkInfo() override;
  void SendAddHeartMark() override;
  void SendMarkText(const std::string& szMsg) override;
  // The parameter is 16 bits wide despite its prefix, so 300 is recorded as 300.
  void SendRequestCoupleBankInfo(std::uint16_t byPages) override;
  void SendRequestDepositDen(std::uint32_t dwDen) override;
  void SendRequestWithdrawDen(std::uint32_t dwDen) override;
  void SendRequestRewardCoupleBank(std::uint32_t dwItemSN, std::uint32_t dwItemCount,
                                   std::uint32_t dwDuration) override;
  void SendRequestNewGardenInfo() override;
  void SendGardenGacha() override;
  void SendGachaGolden() override;
  void SendRefilGacha(bool isGoldenGacha) override;

 private:
  // Defined in the .cpp file, where its callers are; a use from another file would find no body to
  // instantiate.
  template <typename... Args>
  void Add(const char* name, Args... args);
  // Takes the finished text by value so that it can be moved into the list.
  void Record(std::string call);

  // May be empty, which Record treats as time 0.
  std::function<double()> now_;
};

}  // namespace bloomlet::testing
