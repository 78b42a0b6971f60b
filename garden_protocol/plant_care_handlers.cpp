// The handlers of plant care: PlantSeed (8), MovePlant (9), HarvestPlant (10),
// Water (11), Fertilize (13), Dust (15), Revival (16), FlowerStateUpdate (26),
// Nutrients (30), UseBoosterGrowth (61) and UseSpecialBooster (111).

#include <algorithm>
#include <cstdint>
#include <string>

#include "access/dz_server_info.h"
#include "access/garden_screen.h"
#include "base/log.h"
#include "garden_protocol/couple_market.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_counters.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/notification_manager.h"
#include "garden_protocol/plant_manager.h"
#include "garden_protocol/receiver_lookup.h"
#include "garden_protocol/sound_service.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kNewPlantState = 5;
constexpr std::uint8_t kRevivedState = 1;
constexpr std::uint8_t kFullGrowth = 5;
constexpr std::uint8_t kSingleNutrient = 1;
constexpr std::uint32_t kHarvestCouplePoints = 30;

constexpr std::uint8_t kInsufficient = 24;
constexpr std::uint8_t kHarvestIgnored = 26;
constexpr std::uint8_t kMoveRefused = 29;
constexpr std::uint8_t kNotDead = 31;
constexpr std::uint8_t kHasNutrients = 42;
constexpr std::uint8_t kCareIgnored = 48;
constexpr std::uint8_t kMaxGrowth = 56;
constexpr std::uint8_t kNoPlantForBooster = 97;

// Who is playing, as the reminders name them.
struct Player {
  std::uint32_t userSN = 0;
  std::string name;
};

Player ReadPlayer(const access::DZServerInfo* profile) {
  Player player;
  if (profile != nullptr) {
    const auto lock = profile->Lock();
    player.userSN = profile->userInfo.dwUserSN;
    player.name = profile->userInfo.szUserName;
  }
  return player;
}

// A care state from 1 to 4 on a page holds back that page's reminder: the
// plant still needs the care before it is worth reminding of.
bool PageNeedsCare(const std::vector<GardenFlowerInfo>& flowers, std::uint8_t page,
                   std::uint8_t GardenFlowerInfo::*state) {
  return std::ranges::any_of(flowers, [page, state](const GardenFlowerInfo& flower) {
    return flower.byGardenPage == page && flower.*state >= 1 && flower.*state <= 4;
  });
}

bool PageHasPlants(const std::vector<GardenFlowerInfo>& flowers, std::uint8_t page) {
  return std::ranges::any_of(
      flowers, [page](const GardenFlowerInfo& flower) { return flower.byGardenPage == page; });
}

bool IsReminderPage(std::uint8_t page) {
  return page == 0 || page == 1;
}

// The bag counters never wrap below zero on a stray answer.
void TakeOne(std::uint32_t& count) {
  if (count > 0) {
    --count;
  }
}

std::uint8_t GrowBy(std::uint8_t level, std::uint8_t levels) {
  return static_cast<std::uint8_t>(std::min<unsigned>(level + levels, kFullGrowth));
}

// A care answer: the plant, its new state and growth.
struct CareResult {
  std::uint8_t byFlowerID = 0;
  std::uint8_t byState = 0;
  std::uint8_t byGrowthLevel = 0;
};

CareResult ReadCareResult(net::MessageReader& reader) {
  CareResult care;
  care.byFlowerID = reader.ReadByte();
  care.byState = reader.ReadByte();
  care.byGrowthLevel = reader.ReadByte();
  return care;
}

// The three care states of an answer, in wire order.
struct CareStates {
  std::uint8_t byWaterState = 0;
  std::uint8_t byCleanState = 0;
  std::uint8_t byFertilizeState = 0;
};

CareStates ReadCareStates(net::MessageReader& reader) {
  CareStates states;
  states.byWaterState = reader.ReadByte();
  states.byCleanState = reader.ReadByte();
  states.byFertilizeState = reader.ReadByte();
  return states;
}

void SetCareStates(GardenFlowerInfo& flower, const CareStates& states) {
  flower.byWaterState = states.byWaterState;
  flower.byCleanState = states.byCleanState;
  flower.byFertilizerState = states.byFertilizeState;
}

}  // namespace

void GardenServerManager::GardenPacket8_PlantSeed(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kInsufficient) {
        ShowErrorMessage("Insufficient Seeds!", true);
        ResetActionState();
      } else {
        ShowMessage(WithCode("[Garden Server] [Plant] Error Code ", result), true);
      }
    });
    return;
  }
  GardenFlowerInfo plant;
  plant.byFlowerID = reader.ReadByte();
  plant.dwSeedSN = reader.ReadDWord();
  plant.byGardenPage = reader.ReadByte();
  plant.byXPos = reader.ReadByte();
  plant.byYPos = reader.ReadByte();
  plant.byWaterState = kNewPlantState;
  plant.byCleanState = kNewPlantState;
  plant.byFertilizerState = kNewPlantState;
  plant.byGrowthLevel = 1;
  Apply(message, [this, plant] {
    myFlowerData.push_back(plant);
    TakeFromBag(mySeed, plant.dwSeedSN, 1);

    const Player player = ReadPlayer(Profile());
    const std::uint8_t page = plant.byGardenPage;
    UseReceiver<INotificationManager>(scene(), [&](INotificationManager& reminders) {
      reminders.RemoveWaterNotification(player.userSN, page);
      reminders.RemoveDustNotification(player.userSN, page);
      reminders.AddWaterNotification(player.userSN, player.name, page);
      reminders.AddDustNotification(player.userSN, player.name, page);
    });
    UseReceiver<ICoupleMarket>(scene(), [](ICoupleMarket& market) { market.RefreshMarketPage(); });
    UseReceiver<IPlantManager>(scene(), [&plant](IPlantManager& plants) {
      plants.PlantSeed(true, plant.byFlowerID, plant.dwSeedSN, plant.byXPos, plant.byYPos,
                       plant.byGardenPage, plant.byGrowthLevel, plant.byGrowthPoint,
                       plant.byCleanState, plant.byFertilizerState, plant.byWaterState,
                       plant.byVitamin, plant.byMoving, plant.byMovingGender);
    });
  });
}

void GardenServerManager::GardenPacket9_MovePlant(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      UseReceiver<IPlantManager>(scene(),
                                 [](IPlantManager& plants) { plants.RestoreHoldingPlant(); });
      if (result != kMoveRefused) {
        ShowMessage(WithCode("[Garden Server] [Move Plant] Error Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  const std::uint8_t page = reader.ReadByte();
  const std::uint8_t x = reader.ReadByte();
  const std::uint8_t y = reader.ReadByte();
  Apply(message, [this, id, page, x, y] {
    if (GardenFlowerInfo* flower = FindFlower(id)) {
      flower->byXPos = x;
      flower->byYPos = y;
    }
    UseReceiver<IPlantManager>(scene(),
                               [&](IPlantManager& plants) { plants.MovePlant(id, x, y, page); });
  });
}

void GardenServerManager::GardenPacket10_HarvestPlant(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == kHarvestIgnored) {
    return;
  }
  if (result != 0) {
    Apply(message, [this, result] {
      ShowMessage(WithCode("[Garden Server] [Harvest] Error Code ", result), true);
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  Apply(message, [this, id] {
    const auto it = std::ranges::find(myFlowerData, id, &GardenFlowerInfo::byFlowerID);
    bool pointsGained = false;
    std::uint32_t userSN = 0;
    if (access::DZServerInfo* profile = Profile()) {
      const auto lock = profile->Lock();
      userSN = profile->userInfo.dwUserSN;
      if (it != myFlowerData.end() && it->byGrowthLevel == kFullGrowth &&
          profile->userInfo.byHomePremium == 1) {
        profile->userInfo.dwCoupleExp += kHarvestCouplePoints;
        pointsGained = true;
      }
    }
    if (it != myFlowerData.end()) {
      myFlowerData.erase(it);
    }

    if (pointsGained) {
      UseReceiver<access::IGardenScreen>(
          scene(), [](access::IGardenScreen& screen) { screen.UpdateCouplePoint(); });
    }
    for (const std::uint8_t page : {std::uint8_t{0}, std::uint8_t{1}}) {
      if (!PageHasPlants(myFlowerData, page)) {
        UseReceiver<INotificationManager>(scene(), [userSN, page](INotificationManager& reminders) {
          reminders.RemoveWaterNotification(userSN, page);
          reminders.RemoveDustNotification(userSN, page);
        });
      }
    }
    UseReceiver<IPlantManager>(scene(), [id](IPlantManager& plants) { plants.RemovePlant(id); });
  });
}

void GardenServerManager::GardenPacket11_Water(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == kCareIgnored) {
    return;
  }
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kInsufficient) {
        ShowErrorMessage("Insufficient Item!", true);
        ResetActionState();
      } else {
        ShowMessage(WithCode("[Garden Server] [Water] Error Code ", result), true);
      }
    });
    return;
  }
  const CareResult care = ReadCareResult(reader);
  Apply(message, [this, care] {
    GardenFlowerInfo* flower = FindFlower(care.byFlowerID);
    if (flower != nullptr) {
      flower->byWaterState = care.byState;
      flower->byGrowthLevel = care.byGrowthLevel;
    }
    TakeOne(gardenInfo.dwWaterCount);

    if (flower != nullptr && IsReminderPage(flower->byGardenPage) &&
        !PageNeedsCare(myFlowerData, flower->byGardenPage, &GardenFlowerInfo::byWaterState)) {
      const Player player = ReadPlayer(Profile());
      const std::uint8_t page = flower->byGardenPage;
      UseReceiver<INotificationManager>(scene(), [&](INotificationManager& reminders) {
        reminders.AddWaterNotification(player.userSN, player.name, page);
      });
    }
    UseReceiver<IPlantManager>(scene(), [&care](IPlantManager& plants) {
      plants.UpdateWaterPlant(care.byFlowerID, care.byState, care.byGrowthLevel);
    });
    UseReceiver<IGardenCounters>(scene(),
                                 [](IGardenCounters& counters) { counters.UpdateWaterCount(); });
  });
}

void GardenServerManager::GardenPacket13_Fertilize(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == kCareIgnored) {
    return;
  }
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kInsufficient) {
        ShowErrorMessage("Insufficient Item!", true);
        ResetActionState();
      } else {
        ShowMessage(WithCode("[Garden Server] [Fertilizer] Error Code ", result), true);
      }
    });
    return;
  }
  const CareResult care = ReadCareResult(reader);
  Apply(message, [this, care] {
    if (GardenFlowerInfo* flower = FindFlower(care.byFlowerID)) {
      flower->byFertilizerState = care.byState;
      flower->byGrowthLevel = care.byGrowthLevel;
    }
    TakeOne(gardenInfo.dwFertilizerCount);
    UseReceiver<IPlantManager>(scene(), [&care](IPlantManager& plants) {
      plants.UpdateFertilizePlant(care.byFlowerID, care.byState, care.byGrowthLevel);
    });
    UseReceiver<IGardenCounters>(
        scene(), [](IGardenCounters& counters) { counters.UpdateFertilizerCount(); });
  });
}

void GardenServerManager::GardenPacket15_Dust(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == kCareIgnored) {
    return;
  }
  if (result != 0) {
    Apply(message, [this, result] {
      ShowMessage(WithCode("[Garden Server] [Dust] Error Code ", result), true);
    });
    return;
  }
  const CareResult care = ReadCareResult(reader);
  Apply(message, [this, care] {
    GardenFlowerInfo* flower = FindFlower(care.byFlowerID);
    if (flower != nullptr) {
      flower->byCleanState = care.byState;
      flower->byGrowthLevel = care.byGrowthLevel;
    }
    if (flower != nullptr && IsReminderPage(flower->byGardenPage) &&
        !PageNeedsCare(myFlowerData, flower->byGardenPage, &GardenFlowerInfo::byCleanState)) {
      const Player player = ReadPlayer(Profile());
      const std::uint8_t page = flower->byGardenPage;
      UseReceiver<INotificationManager>(scene(), [&](INotificationManager& reminders) {
        reminders.AddDustNotification(player.userSN, player.name, page);
      });
    }
    UseReceiver<IPlantManager>(scene(), [&care](IPlantManager& plants) {
      plants.UpdateDustPlant(care.byFlowerID, care.byState, care.byGrowthLevel);
    });
  });
}

void GardenServerManager::GardenPacket16_Revival(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == kCareIgnored) {
    return;
  }
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kInsufficient) {
        ShowErrorMessage("Insufficient Item!", true);
        ResetActionState();
      } else if (result == kNotDead) {
        ShowErrorMessage("Flower is not Dead!", true);
      } else {
        ShowMessage(WithCode("[Garden Server] [Revival] Error Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  Apply(message, [this, id] {
    if (GardenFlowerInfo* flower = FindFlower(id)) {
      SetCareStates(*flower, {kRevivedState, kRevivedState, kRevivedState});
      // The field shows a revived plant without nutrients; the record agrees.
      flower->byVitamin = 0;
    }
    TakeOneWithoutRemoval(myManagement, goods::REVIVAL);
    UseReceiver<IGardenCounters>(scene(),
                                 [](IGardenCounters& counters) { counters.UpdateRevivalCount(); });
    UseReceiver<IPlantManager>(scene(), [id](IPlantManager& plants) {
      plants.UpdateStatusPlant(id, kRevivedState, kRevivedState, kRevivedState, 0);
    });
  });
}

void GardenServerManager::GardenPacket26_FlowerStateUpdate(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      ShowMessage(WithCode("[Garden Server] [Flower State Update] Code ", result), true);
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  const CareStates states = ReadCareStates(reader);
  const std::uint8_t vitamin = reader.ReadByte();
  Apply(message, [this, id, states, vitamin] {
    if (GardenFlowerInfo* flower = FindFlower(id)) {
      SetCareStates(*flower, states);
      flower->byVitamin = vitamin;
    }
    UseReceiver<IPlantManager>(scene(), [&](IPlantManager& plants) {
      plants.UpdateStatusPlant(id, states.byWaterState, states.byCleanState,
                               states.byFertilizeState, vitamin);
    });
  });
}

void GardenServerManager::GardenPacket30_Nutrients(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kInsufficient) {
        ShowErrorMessage("Insufficient Item!", true);
        ResetActionState();
      } else if (result == kHasNutrients) {
        ShowErrorMessage("Flower already have nutrients!", true);
      } else {
        ShowMessage(WithCode("[Garden Server] [Nutrients] Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  const CareStates states = ReadCareStates(reader);
  Apply(message, [this, id, states] {
    if (GardenFlowerInfo* flower = FindFlower(id)) {
      SetCareStates(*flower, states);
      flower->byVitamin = kSingleNutrient;
    }
    TakeOne(gardenInfo.dwVitaminCount);
    UseReceiver<IGardenCounters>(scene(),
                                 [](IGardenCounters& counters) { counters.UpdateNutrientCount(); });
    UseReceiver<IPlantManager>(scene(), [&](IPlantManager& plants) {
      plants.UpdateStatusPlant(id, states.byWaterState, states.byCleanState,
                               states.byFertilizeState, kSingleNutrient);
    });
  });
}

void GardenServerManager::GardenPacket61_UseBoosterGrowth(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kMaxGrowth) {
        ShowErrorMessage("Flower is already at maximum growth!", true);
      } else {
        ShowMessage(WithCode("[Garden Server] [Use Booster Growth] Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  const std::uint8_t growth = reader.ReadByte();
  const std::uint32_t boosterSN = reader.ReadDWord();
  Apply(message, [this, id, growth, boosterSN] {
    if (GardenFlowerInfo* flower = FindFlower(id)) {
      flower->byGrowthLevel = growth;
    }
    TakeFromBag(myManagement, boosterSN, 1);
    UseReceiver<IPlantManager>(
        scene(), [&](IPlantManager& plants) { plants.UpdatePlantGrowth(id, growth); });
    UseReceiver<ICoupleMarket>(scene(), [](ICoupleMarket& market) { market.RefreshMarketPage(); });
  });
}

void GardenServerManager::GardenPacket111_UseSpecialBooster(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kHasNutrients) {
        ShowErrorMessage("No plants left to apply nutrients or plants already have nutrients!",
                         true);
      } else if (result == kNoPlantForBooster) {
        ShowErrorMessage("No plants left to apply booster or plants have reached max growth!",
                         true);
      } else {
        ShowMessage(WithCode("[Garden Server] [Use All Nutrient] Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t page = reader.ReadByte();
  const std::uint16_t goodSN = reader.ReadWord();
  Apply(message, [this, page, goodSN] {
    const auto onPage = [this, page](auto&& change) {
      for (GardenFlowerInfo& flower : myFlowerData) {
        if (flower.byGardenPage == page) {
          change(flower);
        }
      }
    };
    const auto grow = [&](std::uint8_t levels) {
      onPage([levels](GardenFlowerInfo& f) { f.byGrowthLevel = GrowBy(f.byGrowthLevel, levels); });
      UseReceiver<ISoundService>(
          scene(), [](ISoundService& sound) { sound.PlaySound(SoundEffect::FlowerChange); });
      UseReceiver<IPlantManager>(
          scene(), [levels](IPlantManager& plants) { plants.UpdateGrowthAllPlant(levels); });
    };
    const auto nourish = [&](std::uint8_t vitamin) {
      onPage([vitamin](GardenFlowerInfo& f) {
        if (f.byVitamin == 0) {
          f.byVitamin = vitamin;
        }
      });
      UseReceiver<ISoundService>(
          scene(), [](ISoundService& sound) { sound.PlaySound(SoundEffect::Nutrient); });
      UseReceiver<IPlantManager>(
          scene(), [vitamin](IPlantManager& plants) { plants.UpdateVitaminAllPlant(vitamin); });
    };
    switch (goodSN) {
      case goods::PAGE_GROWTH_2:
        grow(2);
        break;
      case goods::PAGE_GROWTH_1:
        grow(1);
        break;
      case goods::PAGE_NUTRIENT_3:
        nourish(3);
        break;
      case goods::PAGE_NUTRIENT_2:
        nourish(2);
        break;
      default:
        Log::Warning("[Garden Server] [Use All Nutrient] Good " + std::to_string(goodSN) +
                     " is not a page-wide good");
        break;
    }
    TakeFromBag(myManagement, goodSN, 1);
    UseReceiver<ICoupleMarket>(scene(), [](ICoupleMarket& market) { market.RefreshMarketPage(); });
  });
}

}  // namespace bloomlet::garden
