// The handlers of the garden entry: Login (0), LoadGarden (2),
// LoadObserver (3), RequestCoupleInfo (6), UpdateGardenPoint (36),
// ServerItemList (42), SpecialItem (43) and ServerTime (69).

#include <string>
#include <utility>
#include <vector>

#include "access/action_manager.h"
#include "access/dz_server_info.h"
#include "access/login_server_client.h"
#include "garden_protocol/background_manager.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_screen.h"
#include "garden_protocol/garden_server_manager.h"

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

void GardenServerManager::GardenPacket0_Login(ReceivedMessage& message) {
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
  Apply(message, [this, result, den, cash, eventCash] {
    if (result == 0) {
      if (access::DZServerInfo* profile = Profile()) {
        const auto lock = profile->Lock();
        profile->userInfo.dwUserDen = den;
        profile->userInfo.dwUserCash = cash;
        profile->userInfo.dwUserEventCash = eventCash;
      }
      SendRequestCoupleInfo();
      SendRequestServerTime();
    } else if (result == 8) {
      DisconnectFromGardenServer();
      ReturnToLogin("Session Expired. Please login again.");
    } else {
      ShowMessage(WithCode("Couple Garden Enter Failure. Code ", result), true);
    }
  });
}

void GardenServerManager::GardenPacket6_RequestCoupleInfo(ReceivedMessage& message) {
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
  Apply(message, [this, result, weddingSN] {
    if (result == 0) {
      if (access::DZServerInfo* profile = Profile()) {
        const auto lock = profile->Lock();
        profile->userInfo.dwWeddingSN = weddingSN;
      }
      SendRequestGardenEnter(0);
    } else if (result == 7) {
      std::string loginID;
      if (const access::DZServerInfo* profile = Profile()) {
        const auto lock = profile->Lock();
        loginID = profile->userInfo.szLoginID;
      }
      scene().Use<access::ILoginServerClient>(
          [](access::ILoginServerClient& login) { login.DisconnectFromServer(); });
      DisconnectFromGardenServer();
      const std::string name = loginID.size() > 5 ? loginID.substr(5) : std::string();
      ShowMessage("Failed to enter Couple Garden. No Couple Found! (" + name + ")", true);
    } else {
      ShowMessage(WithCode("Couple Garden Request Couple Info Failure. Code ", result), true);
    }
  });
}

void GardenServerManager::GardenPacket2_LoadGarden(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result == 1) {
    return;
  }
  if (result != 0) {
    Apply(message, [this, result] {
      ShowMessage(WithCode("Couple Garden Load Garden Failure. Code ", result), true);
    });
    return;
  }
  auto garden = std::make_shared<LoadedGarden>();
  ReadLoadedGarden(reader, *garden);
  Apply(message, [this, garden] {
    const UserGardenInfo& loaded = garden->info;
    gardenInfo.dwGardenPoint = loaded.dwGardenPoint;
    gardenInfo.dwWaterCount = loaded.dwWaterCount;
    gardenInfo.byWaterTank = loaded.byWaterTank;
    gardenInfo.dwFertilizerCount = loaded.dwFertilizerCount;
    gardenInfo.dwVitaminCount = loaded.dwVitaminCount;
    gardenInfo.dwGardenBgId = loaded.dwGardenBgId;
    gardenInfo.byFieldIndex = loaded.byFieldIndex;
    gardenInfo.byFieldType = loaded.byFieldType;
    gardenInfo.byBugCount = loaded.byBugCount;
    gardenInfo.byUser0Index = loaded.byUser0Index;
    gardenInfo.byUser0State = loaded.byUser0State;
    gardenInfo.byUser1Index = loaded.byUser1Index;
    gardenInfo.byUser1State = loaded.byUser1State;
    gardenInfo.byIsMandrakePet = loaded.byIsMandrakePet;
    Append(mySeed, garden->seeds);
    Append(myAccessories, garden->accessories);
    Append(myManagement, garden->management);
    SortGardenItemInfoList(myManagement);
    Append(myBugData, garden->bugs);
    Append(myFlowerData, garden->flowers);
    Append(myAccessoriesData, garden->placedAccessories);
    Append(myCouponData, garden->coupons);

    scene().Use<IBackgroundManager>([this](IBackgroundManager& background) {
      background.ChangeGardenBackground(gardenInfo.dwGardenBgId, false);
    });
    scene().Use<IGardenScreen>([](IGardenScreen& screen) {
      screen.LoadGarden();
      screen.UpdateGardenRewardCount();
      screen.UpdateGardenPoint();
    });
  });
}

void GardenServerManager::GardenPacket3_LoadObserver(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  std::uint8_t observers = 0;
  if (result == 0) {
    reader.ReadByte();
    observers = reader.ReadByte();
  }
  Apply(message, [this, result, observers] {
    if (result == 0) {
      gardenInfo.byObserverCount = observers;
    } else {
      ShowMessage(WithCode("[Garden Server] [Load Observer] Code ", result), true);
    }
  });
}

void GardenServerManager::GardenPacket36_UpdateGardenPoint(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  reader.ReadByte();
  const std::uint32_t points = reader.ReadDWord();
  Apply(message, [this, points] {
    gardenInfo.dwGardenPoint = points;
    scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.UpdateGardenPoint(); });
  });
}

void GardenServerManager::GardenPacket42_ServerItemList(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      ShowMessage(WithCode("[Garden Server] [Server Item List] Code ", result), true);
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
  Apply(message, [this, items = std::move(items)] {
    myItem = {};
    for (const ServerItem& item : items) {
      myItem.push_back({item.dwItemSN, item.szExpiryDate, item.remainSeconds / 3600});
    }
    for (const ServerItem& item : items) {
      switch (item.dwItemSN) {
        case goods::EXPANSION_LEVEL_1:
          if (gardenInfo.byExpandLevel == 0) {
            gardenInfo.byExpandLevel = 1;
          }
          break;
        case goods::EXPANSION_LEVEL_2:
          if (gardenInfo.byExpandLevel < 2) {
            gardenInfo.byExpandLevel = 2;
          }
          break;
        case goods::EXPANSION_LEVEL_3:
          if (gardenInfo.byExpandLevel <= 2) {
            gardenInfo.byExpandLevel = 3;
          }
          break;
        case goods::LOVE_CHECK:
          gardenInfo.IsHaveDiaryLove = true;
          SendRequestDailyMarkInfo();
          break;
        case goods::COUPLE_BANK:
          if (item.remainSeconds != 0) {
            gardenInfo.IsHaveCoupleBank = true;
            SendRequestCoupleBankInfo(0);
          }
          break;
        default:
          break;
      }
    }
    SendRequestNewGardenInfo();
  });
}

void GardenServerManager::GardenPacket43_SpecialItem(ReceivedMessage& message) {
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
  Apply(message, [this, result, flags] {
    if (result != 0) {
      ShowMessage(WithCode("[Garden Server] [Special Item] Code ", result), true);
      return;
    }
    gardenInfo.byDenMole = flags.byDenMole;
    gardenInfo.byHoneyBee = flags.byHoneyBee;
    gardenInfo.byQueenBee = flags.byQueenBee;
    gardenInfo.byOneTouch = flags.byOneTouch;
    gardenInfo.bySecondPage = flags.bySecondPage;
    scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.CheckPage2Garden(); });
    // One-touch care is only switched on for a couple that owns it.
    if (flags.byOneTouch != 0) {
      scene().Use<access::IActionManager>(
          [](access::IActionManager& actions) { actions.EnableOneTouch(true); });
    }
  });
}

void GardenServerManager::GardenPacket69_ServerTime(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  std::int32_t server = 0;
  if (result == 0) {
    const std::int32_t hour = reader.ReadWord();
    const std::int32_t minute = reader.ReadWord();
    const std::int32_t second = reader.ReadWord();
    server = hour * 3600 + minute * 60 + second;
  }
  Apply(message, [this, result, server] {
    if (result == 0) {
      timeDiffSeconds = server - localTimeOfDay_();
    } else {
      ShowMessage(WithCode("[Garden Server] [Server Time] Code ", result), true);
    }
  });
}

}  // namespace bloomlet::garden
