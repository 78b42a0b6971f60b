// The handlers of LoadSecretGarden (44) and ExitSecretGarden (46).
#include "garden_protocol/secret_garden_handlers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_screen.h"
#include "garden_protocol/i_secret_grid.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/secret_garden_messages.h"

namespace bloomlet::garden {

namespace {

// The state a successful LoadSecretGarden carries.
struct LoadedSecretGarden {
  UserSecretGardenInfo info;
  std::array<std::uint8_t, GardenServerManager::kSecretTileCount> tiles{};
  GardenItemList seeds;
  GardenItemList items;
  std::vector<SecretGardenFlowerInfo> flowers;
  std::vector<SecretGardenCouponInfo> coupons;
};

GardenItemList Items(const std::vector<wire::BagEntry>& bag) {
  GardenItemList items;
  for (const wire::BagEntry& entry : bag) {
    items.push_back({entry.dwItemSN, entry.dwItemCount});
  }
  return items;
}

LoadedSecretGarden Loaded(const wire::LoadSecretGardenAnswer& answer) {
  LoadedSecretGarden garden;
  garden.info.dwSecretFieldId = answer.dwSecretFieldId;
  garden.info.byMaleUse = answer.byMaleUse;
  garden.info.byFemaleUse = answer.byFemaleUse;
  std::copy_n(answer.bySecretTiles.begin(),
              std::min(answer.bySecretTiles.size(), garden.tiles.size()), garden.tiles.begin());
  garden.seeds = Items(answer.seeds);
  garden.items = Items(answer.items);
  for (const wire::HerbEntry& h : answer.herbs) {
    garden.flowers.push_back({h.byFlowerID, h.dwSeedSN, h.byXPos, h.byYPos, h.byWaterState,
                              h.byFertilizeState, h.byGrowthLevel});
  }
  for (const wire::SecretCouponEntry& c : answer.coupons) {
    garden.coupons.push_back({c.byCouponID, c.dwXPos, c.dwYPos});
  }
  return garden;
}

}  // namespace

void GardenPacket44_LoadSecretGarden(GardenServerManager& garden, GardenMessage& message) {
  wire::LoadSecretGardenAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  auto parsed = std::make_shared<LoadedSecretGarden>(Loaded(answer));
  garden.Apply(message, [&garden, result, parsed] {
    // The secret lists start afresh whatever the answer.
    garden.mySecretItem = {};
    garden.mySecretSeed = {};
    garden.mySecretFlowerData = {};
    garden.mySecretCouponData = {};
    if (result != 0) {
      garden.scene().Use<IGardenScreen>(
          [](IGardenScreen& screen) { screen.SecretGardenSwitchRefused(); });
      if (result != wire::GardenResult::Ignored) {
        garden.ShowMessage("[Garden Server] [Load Secret Garden] Code " + std::to_string(result),
                           true);
      }
      return;
    }
    garden.secretGardenInfo = parsed->info;
    garden.bySecretTiles = parsed->tiles;
    garden.mySecretSeed = parsed->seeds;
    garden.mySecretItem = parsed->items;
    garden.mySecretFlowerData = parsed->flowers;
    garden.mySecretCouponData = parsed->coupons;
    garden.isSecretGardenLoaded = true;
    garden.scene().Use<ISecretGrid>(
        [&garden](ISecretGrid& grid) { grid.ProcessTile(garden.bySecretTiles); });
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) {
      screen.LoadSecretGarden();
      screen.UpdateSecretGardenRewardCount();
    });
  });
}

void GardenPacket46_ExitSecretGarden(GardenServerManager& garden, GardenMessage& message) {
  wire::ExitSecretGardenAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  garden.Apply(message, [&garden, result] {
    if (result != 0) {
      garden.scene().Use<IGardenScreen>(
          [](IGardenScreen& screen) { screen.SecretGardenSwitchRefused(); });
      garden.ShowMessage(
          "[Garden Server] [Exit Secret Garden] Error Code " + std::to_string(result), true);
      return;
    }
    garden.isSecretGardenLoaded = false;
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.ReturnGarden(); });
  });
}

}  // namespace bloomlet::garden
