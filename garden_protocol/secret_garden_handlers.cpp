// The handlers of LoadSecretGarden (44) and ExitSecretGarden (46).
#include "garden_protocol/secret_garden_handlers.h"

#include <memory>
#include <string>
#include <vector>

#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_screen.h"
#include "garden_protocol/i_secret_grid.h"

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

GardenItemInfo ReadItem(net::MessageReader& reader) {
  GardenItemInfo item;
  item.dwItemSN = reader.ReadDWord();
  item.dwItemCount = reader.ReadDWord();
  return item;
}

void ReadLoadedSecretGarden(net::MessageReader& reader, LoadedSecretGarden& garden) {
  garden.info.dwSecretFieldId = reader.ReadDWord();
  garden.info.byMaleUse = reader.ReadByte();
  garden.info.byFemaleUse = reader.ReadByte();
  for (std::uint8_t& tile : garden.tiles) {
    tile = reader.ReadByte();
  }
  reader.ReadEntries(reader.ReadDWord(), "secret seeds",
                     [&] { garden.seeds.push_back(ReadItem(reader)); });
  reader.ReadEntries(reader.ReadDWord(), "secret items",
                     [&] { garden.items.push_back(ReadItem(reader)); });
  reader.ReadEntries(reader.ReadByte(), "herbs", [&] {
    SecretGardenFlowerInfo flower;
    flower.byFlowerID = reader.ReadByte();
    flower.dwSeedSN = reader.ReadDWord();
    flower.byXPos = reader.ReadByte();
    flower.byYPos = reader.ReadByte();
    flower.byWaterState = reader.ReadByte();
    flower.byFertilizeState = reader.ReadByte();
    flower.byGrowthLevel = reader.ReadByte();
    garden.flowers.push_back(flower);
  });
  reader.ReadEntries(reader.ReadByte(), "herb drops", [&] {
    SecretGardenCouponInfo coupon;
    coupon.byCouponID = reader.ReadByte();
    coupon.dwXPos = reader.ReadDWord();
    coupon.dwYPos = reader.ReadDWord();
    garden.coupons.push_back(coupon);
  });
}

}  // namespace

void GardenPacket44_LoadSecretGarden(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  auto parsed = std::make_shared<LoadedSecretGarden>();
  if (result == 0) {
    ReadLoadedSecretGarden(reader, *parsed);
  }
  garden.Apply(message, [&garden, result, parsed] {
    // The secret lists start afresh whatever the answer.
    garden.mySecretItem = {};
    garden.mySecretSeed = {};
    garden.mySecretFlowerData = {};
    garden.mySecretCouponData = {};
    if (result != 0) {
      garden.scene().Use<IGardenScreen>(
          [](IGardenScreen& screen) { screen.SecretGardenSwitchRefused(); });
      if (result != 1) {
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
  const std::uint8_t result = message.reader.ReadByte();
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
