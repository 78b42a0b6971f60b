// The handlers of the garden entry: Login (0), LoadGarden (2),
// LoadObserver (3), RequestCoupleInfo (6), UpdateGardenPoint (36),
// ServerItemList (42), SpecialItem (43) and ServerTime (69).
#include "garden_protocol/garden_entry_handlers.h"

#include <string>
#include <utility>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_login_server_client.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_background_manager.h"
#include "garden_protocol/i_garden_screen.h"
#include "garden_protocol/i_partner_view.h"

namespace bloomlet::garden {

namespace {

std::string WithCode(const char* prefix, std::uint8_t result) {
  return prefix + std::to_string(result);
}

GardenItemInfo ReadItem(net::MessageReader& reader) {
  GardenItemInfo item;
  item.dwItemSN = reader.ReadDWord();
  item.dwItemCount = reader.ReadDWord();
  return item;
}

// The state a successful LoadGarden carries.
struct LoadedGarden {
  UserGardenInfo info;
  GardenItemList seeds;
  GardenItemList accessories;
  GardenItemList management;
  std::vector<GardenBugInfo> bugs;
  std::vector<GardenFlowerInfo> flowers;
  std::vector<GardenAccessoryInfo> placedAccessories;
  std::vector<GardenCouponInfo> coupons;
};

void ReadLoadedGarden(net::MessageReader& reader, LoadedGarden& garden) {
  UserGardenInfo& info = garden.info;
  info.dwGardenPoint = reader.ReadDWord();
  info.dwWaterCount = reader.ReadDWord();
  info.byWaterTank = reader.ReadByte();
  info.dwFertilizerCount = reader.ReadDWord();
  info.dwVitaminCount = reader.ReadDWord();
  info.dwGardenBgId = reader.ReadDWord();

  reader.ReadEntries(reader.ReadDWord(), "seeds", [&] {
    const GardenItemInfo seed = ReadItem(reader);
    if (seed.dwItemSN <= goods::HIGHEST_LOADED_SEED) {
      garden.seeds.push_back(seed);
    }
  });
  reader.ReadEntries(reader.ReadDWord(), "accessories",
                     [&] { garden.accessories.push_back(ReadItem(reader)); });
  reader.ReadEntries(reader.ReadDWord(), "management goods",
                     [&] { garden.management.push_back(ReadItem(reader)); });
  reader.ReadByte();
  info.byFieldIndex = reader.ReadByte();
  info.byFieldType = reader.ReadByte();
  info.byBugCount = reader.ReadByte();
  reader.ReadEntries(info.byBugCount, "bugs", [&] {
    GardenBugInfo bug;
    bug.BugIndex = reader.ReadByte();
    bug.BugHP = reader.ReadByte();
    bug.byGardenPage = reader.ReadByte();
    garden.bugs.push_back(bug);
  });
  reader.ReadEntries(reader.ReadByte(), "plants", [&] {
    GardenFlowerInfo flower;
    flower.byFlowerID = reader.ReadByte();
    flower.dwSeedSN = reader.ReadDWord();
    flower.byGardenPage = reader.ReadByte();
    flower.byXPos = reader.ReadByte();
    flower.byYPos = reader.ReadByte();
    flower.byWaterState = reader.ReadByte();
    flower.byCleanState = reader.ReadByte();
    flower.byFertilizerState = reader.ReadByte();
    flower.byGrowthLevel = reader.ReadByte();
    flower.byGrowthPoint = reader.ReadByte();
    flower.byVitamin = reader.ReadByte();
    flower.bySoilState = reader.ReadByte();
    flower.byMovingGender = reader.ReadByte();
    flower.byMoving = reader.ReadByte();
    garden.flowers.push_back(flower);
  });
  reader.ReadEntries(reader.ReadByte(), "placed accessories", [&] {
    GardenAccessoryInfo accessory;
    accessory.byFieldItemID = reader.ReadByte();
    accessory.dwItemSN = reader.ReadDWord();
    accessory.byGardenPage = reader.ReadByte();
    accessory.byXPos = reader.ReadByte();
    accessory.byYPos = reader.ReadByte();
    accessory.byMovingGender = reader.ReadByte();
    accessory.byMoving = reader.ReadByte();
    garden.placedAccessories.push_back(accessory);
  });
  reader.ReadEntries(reader.ReadWord(), "coupons", [&] {
    GardenCouponInfo coupon;
    coupon.byCouponIdx = reader.ReadByte();
    coupon.dwGardenPage = reader.ReadDWord();
    coupon.dwXPos = reader.ReadDWord();
    coupon.dwYPos = reader.ReadDWord();
    coupon.byCouponType = reader.ReadByte();
    coupon.dwDen = reader.ReadDWord();
    garden.coupons.push_back(coupon);
  });
  info.byUser0Index = reader.ReadByte();
  info.byUser0State = reader.ReadByte();
  info.byUser1Index = reader.ReadByte();
  info.byUser1State = reader.ReadByte();
  info.byIsMandrakePet = reader.ReadByte();
}

template <typename T>
void Append(std::vector<T>& list, const std::vector<T>& entries) {
  list.insert(list.end(), entries.begin(), entries.end());
}

struct ServerItem {
  std::uint32_t dwItemSN = 0;
  std::string szExpiryDate;
  std::uint32_t remainSeconds = 0;
};

}  // namespace

void GardenPacket0_Login(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == 1) {
    return;
  }
  std::uint32_t den = 0;
  std::uint32_t cash = 0;
  std::uint32_t eventCash = 0;
  if (result == 0) {
    den = reader.ReadDWord();
    cash = reader.ReadDWord();
    eventCash = reader.ReadDWord();
  }
  garden.Apply(message, [&garden, result, den, cash, eventCash] {
    if (result == 0) {
      if (access::DZServerInfo* profile = garden.Profile()) {
        const auto lock = profile->Lock();
        profile->userInfo.dwUserDen = den;
        profile->userInfo.dwUserCash = cash;
        profile->userInfo.dwUserEventCash = eventCash;
      }
      garden.SendRequestCoupleInfo();
      garden.SendRequestServerTime();
    } else if (result == 8) {
      garden.DisconnectFromGardenServer();
      garden.ReturnToLogin("Session Expired. Please login again.", /*isError=*/true);
    } else {
      garden.ShowMessage(WithCode("Couple Garden Enter Failure. Code ", result), true);
    }
  });
}

void GardenPacket6_RequestCoupleInfo(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == 1) {
    return;
  }
  std::uint32_t weddingSN = 0;
  if (result == 0) {
    weddingSN = reader.ReadDWord();
    reader.ReadDWord();
    reader.ReadDWord();
  }
  garden.Apply(message, [&garden, result, weddingSN] {
    if (result == 0) {
      if (access::DZServerInfo* profile = garden.Profile()) {
        const auto lock = profile->Lock();
        profile->userInfo.dwWeddingSN = weddingSN;
      }
      garden.SendRequestGardenEnter(0);
    } else if (result == 7) {
      std::string loginID;
      if (const access::DZServerInfo* profile = garden.Profile()) {
        const auto lock = profile->Lock();
        loginID = profile->userInfo.szLoginID;
      }
      garden.scene().Use<access::ILoginServerClient>(
          [](access::ILoginServerClient& login) { login.DisconnectFromServer(); });
      garden.DisconnectFromGardenServer();
      const std::string name = loginID.size() > 5 ? loginID.substr(5) : std::string();
      garden.ShowErrorMessage("Failed to enter Couple Garden. No Couple Found! (" + name + ")",
                              true);
    } else {
      garden.ShowMessage(WithCode("Couple Garden Request Couple Info Failure. Code ", result),
                         true);
    }
  });
}

void GardenPacket2_LoadGarden(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == 1) {
    return;
  }
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("Couple Garden Load Garden Failure. Code ", result), true);
    });
    return;
  }
  auto parsed = std::make_shared<LoadedGarden>();
  ReadLoadedGarden(reader, *parsed);
  garden.Apply(message, [&garden, parsed] {
    const UserGardenInfo& loaded = parsed->info;
    garden.gardenInfo.dwGardenPoint = loaded.dwGardenPoint;
    garden.gardenInfo.dwWaterCount = loaded.dwWaterCount;
    garden.gardenInfo.byWaterTank = loaded.byWaterTank;
    garden.gardenInfo.dwFertilizerCount = loaded.dwFertilizerCount;
    garden.gardenInfo.dwVitaminCount = loaded.dwVitaminCount;
    garden.gardenInfo.dwGardenBgId = loaded.dwGardenBgId;
    garden.gardenInfo.byFieldIndex = loaded.byFieldIndex;
    garden.gardenInfo.byFieldType = loaded.byFieldType;
    garden.gardenInfo.byBugCount = loaded.byBugCount;
    garden.gardenInfo.byUser0Index = loaded.byUser0Index;
    garden.gardenInfo.byUser0State = loaded.byUser0State;
    garden.gardenInfo.byUser1Index = loaded.byUser1Index;
    garden.gardenInfo.byUser1State = loaded.byUser1State;
    garden.gardenInfo.byIsMandrakePet = loaded.byIsMandrakePet;
    Append(garden.mySeed, parsed->seeds);
    Append(garden.myAccessories, parsed->accessories);
    Append(garden.myManagement, parsed->management);
    SortGardenItemInfoList(garden.myManagement);
    Append(garden.myBugData, parsed->bugs);
    Append(garden.myFlowerData, parsed->flowers);
    Append(garden.myAccessoriesData, parsed->placedAccessories);
    Append(garden.myCouponData, parsed->coupons);

    garden.scene().Use<IBackgroundManager>([&garden](IBackgroundManager& background) {
      background.ChangeGardenBackground(garden.gardenInfo.dwGardenBgId, false);
    });
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) {
      screen.LoadGarden();
      screen.UpdateGardenRewardCount();
      screen.UpdateGardenPoint();
    });
  });
}

void GardenPacket3_LoadObserver(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  std::uint8_t observers = 0;
  if (result == 0) {
    reader.ReadByte();
    observers = reader.ReadByte();
  }
  garden.Apply(message, [&garden, result, observers] {
    if (result == 0) {
      garden.gardenInfo.byObserverCount = observers;
      garden.scene().Use<IPartnerView>(
          [observers](IPartnerView& view) { view.ObserverCount(observers); });
    } else {
      garden.ShowMessage(WithCode("[Garden Server] [Load Observer] Code ", result), true);
    }
  });
}

void GardenPacket36_UpdateGardenPoint(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  reader.ReadByte();
  const std::uint32_t points = reader.ReadDWord();
  garden.Apply(message, [&garden, points] {
    garden.gardenInfo.dwGardenPoint = points;
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.UpdateGardenPoint(); });
  });
}

void GardenPacket42_ServerItemList(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Server Item List] Code ", result), true);
    });
    return;
  }
  std::vector<ServerItem> items;
  reader.ReadEntries(reader.ReadDWord(), "items", [&] {
    ServerItem item;
    item.dwItemSN = reader.ReadDWord();
    item.szExpiryDate = reader.ReadSafeString();
    item.remainSeconds = reader.ReadDWord();
    items.push_back(std::move(item));
  });
  garden.Apply(message, [&garden, items = std::move(items)] {
    garden.myItem = {};
    for (const ServerItem& item : items) {
      garden.myItem.push_back({item.dwItemSN, item.szExpiryDate, item.remainSeconds / 3600});
    }
    for (const ServerItem& item : items) {
      switch (item.dwItemSN) {
        case goods::EXPANSION_LEVEL_1:
          if (garden.gardenInfo.byExpandLevel == 0) {
            garden.gardenInfo.byExpandLevel = 1;
          }
          break;
        case goods::EXPANSION_LEVEL_2:
          if (garden.gardenInfo.byExpandLevel < 2) {
            garden.gardenInfo.byExpandLevel = 2;
          }
          break;
        case goods::EXPANSION_LEVEL_3:
          if (garden.gardenInfo.byExpandLevel <= 2) {
            garden.gardenInfo.byExpandLevel = 3;
          }
          break;
        case goods::LOVE_CHECK:
          garden.gardenInfo.IsHaveDiaryLove = true;
          garden.SendRequestDailyMarkInfo();
          break;
        case goods::COUPLE_BANK:
          if (item.remainSeconds != 0) {
            garden.gardenInfo.IsHaveCoupleBank = true;
            garden.SendRequestCoupleBankInfo(0);
          }
          break;
        default:
          break;
      }
    }
    garden.SendRequestNewGardenInfo();
  });
}

void GardenPacket43_SpecialItem(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  UserGardenInfo flags;
  if (result == 0) {
    flags.byDenMole = reader.ReadByte();
    flags.byHoneyBee = reader.ReadByte();
    flags.byQueenBee = reader.ReadByte();
    flags.byOneTouch = reader.ReadByte();
    flags.bySecondPage = reader.ReadByte();
  }
  garden.Apply(message, [&garden, result, flags] {
    if (result != 0) {
      garden.ShowMessage(WithCode("[Garden Server] [Special Item] Code ", result), true);
      return;
    }
    garden.gardenInfo.byDenMole = flags.byDenMole;
    garden.gardenInfo.byHoneyBee = flags.byHoneyBee;
    garden.gardenInfo.byQueenBee = flags.byQueenBee;
    garden.gardenInfo.byOneTouch = flags.byOneTouch;
    garden.gardenInfo.bySecondPage = flags.bySecondPage;
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.CheckPage2Garden(); });
    // One-touch care is only switched on for a couple that owns it.
    if (flags.byOneTouch != 0) {
      garden.scene().Use<access::IActionManager>(
          [](access::IActionManager& actions) { actions.EnableOneTouch(true); });
    }
  });
}

void GardenPacket69_ServerTime(GardenServerManager& garden, GardenMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  std::int32_t server = 0;
  if (result == 0) {
    const std::int32_t hour = reader.ReadWord();
    const std::int32_t minute = reader.ReadWord();
    const std::int32_t second = reader.ReadWord();
    server = hour * 3600 + minute * 60 + second;
  }
  garden.Apply(message, [&garden, result, server] {
    if (result == 0) {
      garden.timeDiffSeconds = server - garden.LocalTimeOfDay();
    } else {
      garden.ShowMessage(WithCode("[Garden Server] [Server Time] Code ", result), true);
    }
  });
}

}  // namespace bloomlet::garden
