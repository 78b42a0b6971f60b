#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garden_test_support.h"

namespace bloomlet::garden::testing {

// A garden scene whose player is romeo (user 77, male, home premium) and a
// plant on each page.
class GardenHandlerTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kUserSN = 77;
  static constexpr std::uint8_t kMale = 1;
  static constexpr std::uint8_t kFemale = 2;

  GardenHandlerTest() {
    access::GameUserInfo& user = garden.profile->userInfo;
    user.dwUserSN = kUserSN;
    user.szUserName = "romeo";
    user.byUserGender = kMale;
    user.byHomePremium = 1;
  }

  // A received message, handled on the next frame.
  void Handle(const Bytes& message) {
    garden.Receive(message);
    garden.Frame();
  }

  static GardenFlowerInfo Flower(std::uint8_t id, std::uint8_t page, std::uint8_t x,
                                 std::uint8_t y) {
    GardenFlowerInfo flower;
    flower.dwSeedSN = 101;
    flower.byFlowerID = id;
    flower.byGardenPage = page;
    flower.byXPos = x;
    flower.byYPos = y;
    flower.byWaterState = 5;
    flower.byCleanState = 5;
    flower.byFertilizerState = 5;
    flower.byGrowthLevel = 1;
    return flower;
  }

  GardenScene garden;
  GardenServerManager& manager = *garden.manager;
  std::vector<std::string>& calls = garden.receivers.calls;
};

}  // namespace bloomlet::garden::testing
