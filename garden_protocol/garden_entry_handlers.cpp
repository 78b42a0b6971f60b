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
#include "garden_wire/entry_messages.h"
#include "garden_wire/garden_results.h"

namespace bloomlet::garden {

namespace {

// std::to_string has no overload for a byte, so the code is promoted to int and printed as a
// number: 7 ends the text with "7" and not with a control character.
std::string WithCode(const char* prefix, std::uint8_t result) {
  return prefix + std::to_string(result);
}

// The state a successful LoadGarden carries.
struct LoadedGarden {
  // Only the fields that Loaded fills are meaningful; the rest hold defaults. That is why the
  // handler copies them one by one into gardenInfo.
  UserGardenInfo info;
  GardenItemList seeds;
  GardenItemList accessories;
  GardenItemList management;
  std::vector<GardenBugInfo> bugs;
  std::vector<GardenFlowerInfo> flowers;
  std::vector<GardenAccessoryInfo> placedAccessories;
  std::vector<GardenCouponInfo> coupons;
};

GardenItemList Items(const std::vector<wire::BagEntry>& bag) {
  GardenItemList items;
  for (const wire::BagEntry& entry : bag) {
    items.push_back({entry.dwItemSN, entry.dwItemCount});
  }
  return items;
}

// Turns the wire answer into the manager's record types without touching the manager, so the
// lambda in GardenPacket2_LoadGarden only has to copy the finished result.
LoadedGarden Loaded(const wire::LoadGardenAnswer& answer) {
  LoadedGarden garden;
  UserGardenInfo& info = garden.info;
  info.dwGardenPoint = answer.dwGardenPoint;
  info.dwWaterCount = answer.dwWaterCount;
  info.byWaterTank = answer.byWaterTank;
  info.dwFertilizerCount = answer.dwFertilizerCount;
  info.dwVitaminCount = answer.dwVitaminCount;
  info.dwGardenBgId = answer.dwGardenBgId;
  for (const wire::BagEntry& seed : answer.seeds) {
    // The limit is inclusive: a seed with SN 444 is kept and one with SN 445 is left out of the
    // bag. The accessory and management bags are taken over unfiltered.
    if (seed.dwItemSN <= goods::HIGHEST_LOADED_SEED) {
      garden.seeds.push_back({seed.dwItemSN, seed.dwItemCount});
    }
  }
  garden.accessories = Items(answer.accessories);
  garden.management = Items(answer.management);
  info.byFieldIndex = answer.byFieldIndex;
  info.byFieldType = answer.byFieldType;
  // Taken from the length of the bug list, so 3 entries give 3. The cast keeps the low eight bits.
  info.byBugCount = static_cast<std::uint8_t>(answer.bugs.size());
  for (const wire::BugEntry& bug : answer.bugs) {
    garden.bugs.push_back({bug.BugIndex, bug.BugHP, bug.byGardenPage});
  }
  for (const wire::FlowerEntry& f : answer.flowers) {
    // The values are matched to the record's members by position. Many share a type, so swapping
    // two of them, here or in the record's declaration, can still compile while filling the wrong
    // fields. The accessory and coupon lists below depend on order in the same way.
    garden.flowers.push_back({f.dwSeedSN, f.byFlowerID, f.byGardenPage, f.byXPos, f.byYPos,
                              f.byWaterState, f.byCleanState, f.byFertilizerState, f.byGrowthLevel,
                              f.byGrowthPoint, f.byVitamin, f.bySoilState, f.byMovingGender,
                              f.byMoving});
  }
  for (const wire::AccessoryEntry& a : answer.placedAccessories) {
    garden.placedAccessories.push_back({a.dwItemSN, a.byGardenPage, a.byFieldItemID, a.byXPos,
                                        a.byYPos, a.byMovingGender, a.byMoving});
  }
  for (const wire::CouponEntry& c : answer.coupons) {
    garden.coupons.push_back(
        {c.dwXPos, c.dwYPos, c.dwDen, c.byCouponIdx, c.byCouponType, c.dwGardenPage});
  }
  info.byUser0Index = answer.byUser0Index;
  info.byUser0State = answer.byUser0State;
  info.byUser1Index = answer.byUser1Index;
  info.byUser1State = answer.byUser1State;
  info.byIsMandrakePet = answer.byIsMandrakePet;
  return garden;
}

template <typename T>
void Append(std::vector<T>& list, const std::vector<T>& entries) {
  // Entries already in the list stay in front of the new ones; nothing is cleared or merged by SN.
  list.insert(list.end(), entries.begin(), entries.end());
}

}  // namespace

// First step of the entry: success asks for the couple info, whose answer
// GardenPacket6_RequestCoupleInfo handles, and for the server time, which
// GardenPacket69_ServerTime handles. An Ignored result leaves without any effect or message.
void GardenPacket0_Login(GardenServerManager& garden, GardenMessage& message) {
  wire::LoginAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == wire::GardenResult::Ignored) {
    return;
  }
  const std::uint32_t den = answer.dwUserDen;
  const std::uint32_t cash = answer.dwUserCash;
  const std::uint32_t eventCash = answer.dwUserEventCash;
  garden.Apply(message, [&garden, result, den, cash, eventCash] {
    if (result == 0) {
      if (access::DZServerInfo* profile = garden.Profile()) {
        // The lock is released at the end of this block, so the requests below are sent without
        // holding it. They go out even when there is no profile to store the balances in.
        const auto lock = profile->Lock();
        profile->userInfo.dwUserDen = den;
        profile->userInfo.dwUserCash = cash;
        profile->userInfo.dwUserEventCash = eventCash;
      }
      garden.SendRequestCoupleInfo();
      garden.SendRequestServerTime();
    } else if (result == wire::GardenResult::SessionExpired) {
      // An expired session closes the garden connection before the user is sent back to the login.
      // Other failures only show their code and keep the connection.
      garden.DisconnectFromGardenServer();
      garden.ReturnToLogin("Session Expired. Please login again.", /*isError=*/true);
    } else {
      garden.ShowMessage(WithCode("Couple Garden Enter Failure. Code ", result), true);
    }
  });
}

// Second step of the entry: with the wedding number stored, the garden itself is requested. A
// missing couple ends the attempt and closes both server connections.
void GardenPacket6_RequestCoupleInfo(GardenServerManager& garden, GardenMessage& message) {
  wire::RequestCoupleInfoAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == wire::GardenResult::Ignored) {
    return;
  }
  const std::uint32_t weddingSN = answer.dwWeddingSN;
  garden.Apply(message, [&garden, result, weddingSN] {
    if (result == 0) {
      if (access::DZServerInfo* profile = garden.Profile()) {
        const auto lock = profile->Lock();
        profile->userInfo.dwWeddingSN = weddingSN;
      }
      garden.SendRequestGardenEnter(0);
    } else if (result == wire::GardenResult::NoCouple) {
      // Copied under the lock, so the text can be built and the connections closed after the lock
      // is released. It stays empty without a profile.
      std::string loginID;
      if (const access::DZServerInfo* profile = garden.Profile()) {
        const auto lock = profile->Lock();
        loginID = profile->userInfo.szLoginID;
      }
      garden.scene().Use<access::ILoginServerClient>(
          [](access::ILoginServerClient& login) { login.DisconnectFromServer(); });
      garden.DisconnectFromGardenServer();
      // Drops the first five characters: "abcdeXYZ" becomes "XYZ". An ID of five characters or
      // fewer gives an empty name, and the check also keeps substr from throwing on a start beyond
      // the end.
      const std::string name = loginID.size() > 5 ? loginID.substr(5) : std::string();
      garden.ShowErrorMessage("Failed to enter Couple Garden. No Couple Found! (" + name + ")",
                              true);
    } else {
      garden.ShowMessage(WithCode("Couple Garden Request Couple Info Failure. Code ", result),
                         true);
    }
  });
}

// The answer is converted first, and the manager's state is changed only inside Apply. Failures
// return before the conversion, so they leave the garden as it was.
void GardenPacket2_LoadGarden(GardenServerManager& garden, GardenMessage& message) {
  wire::LoadGardenAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == wire::GardenResult::Ignored) {
    return;
  }
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("Couple Garden Load Garden Failure. Code ", result), true);
    });
    return;
  }
  // Held by a shared pointer, so copying the lambda copies a pointer and not all the loaded lists.
  auto parsed = std::make_shared<LoadedGarden>(Loaded(answer));
  garden.Apply(message, [&garden, parsed] {
    const UserGardenInfo& loaded = parsed->info;
    // Copied field by field because gardenInfo also holds values that other messages set, such as
    // byObserverCount, byExpandLevel and byOneTouch. Assigning the whole struct would overwrite
    // those with defaults.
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
    // The sort has to follow the append, since the new entries land at the end whatever their SN.
    // The seed and accessory bags keep the order of the answer.
    SortGardenItemInfoList(garden.myManagement);
    Append(garden.myBugData, parsed->bugs);
    Append(garden.myFlowerData, parsed->flowers);
    Append(garden.myAccessoriesData, parsed->placedAccessories);
    Append(garden.myCouponData, parsed->coupons);

    // The scene is told last: the screen calls below get no data as arguments, so the manager's
    // fields and lists must already be filled when they run.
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
  wire::LoadObserverPush push;
  Read(message.reader, push);
  const std::uint8_t result = push.result;
  const std::uint8_t observers = push.byObserverCount;
  garden.Apply(message, [&garden, result, observers] {
    if (result == 0) {
      // The count is kept in gardenInfo and also handed to the partner view. On an error the
      // previous count stays.
      garden.gardenInfo.byObserverCount = observers;
      garden.scene().Use<IPartnerView>(
          [observers](IPartnerView& view) { view.ObserverCount(observers); });
    } else {
      garden.ShowMessage(WithCode("[Garden Server] [Load Observer] Code ", result), true);
    }
  });
}

// The push carries the new total and no result code, so the stored value is replaced and not added
// to. It is stored before the screen is told to update.
void GardenPacket36_UpdateGardenPoint(GardenServerManager& garden, GardenMessage& message) {
  wire::UpdateGardenPointPush push;
  Read(message.reader, push);
  const std::uint32_t points = push.dwGardenPoint;
  garden.Apply(message, [&garden, points] {
    garden.gardenInfo.dwGardenPoint = points;
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.UpdateGardenPoint(); });
  });
}

void GardenPacket42_ServerItemList(GardenServerManager& garden, GardenMessage& message) {
  wire::ServerItemListPush push;
  Read(message.reader, push);
  const std::uint8_t result = push.result;
  // A failure returns before the list is touched, so the previous items and flags stay.
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Server Item List] Code ", result), true);
    });
    return;
  }
  garden.Apply(message, [&garden, items = std::move(push.items)] {
    // The push replaces the whole list, so items it no longer names disappear. The expansion level
    // and the two flags below are only ever raised here, not taken back.
    garden.myItem = {};
    for (const wire::ServerItemEntry& item : items) {
      // Whole hours, rounded down: 7199 seconds give 1 and 3599 give 0.
      garden.myItem.push_back({item.dwItemSN, item.szExpiryDate, item.remainSeconds / 3600});
    }
    for (const wire::ServerItemEntry& item : items) {
      switch (item.dwItemSN) {
        case goods::EXPANSION_LEVEL_1:
          // Each expansion case only raises the level, so the order of the items does not matter.
          // Starting from 0, level 2 followed by level 1 gives 2 and then stays at 2, because this
          // test fails.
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
          // Tests the seconds and not the stored hours, so a bank book with 1800 seconds left
          // still counts although its entry in myItem shows 0 hours. At 0 seconds neither the flag
          // is set nor the request sent.
          if (item.remainSeconds != 0) {
            garden.gardenInfo.IsHaveCoupleBank = true;
            garden.SendRequestCoupleBankInfo(0);
          }
          break;
        default:
          break;
      }
    }
    // Sent once after all items are handled, even when the list is empty.
    garden.SendRequestNewGardenInfo();
  });
}

void GardenPacket43_SpecialItem(GardenServerManager& garden, GardenMessage& message) {
  wire::SpecialItemPush push;
  Read(message.reader, push);
  const std::uint8_t result = push.result;
  // Serves only to carry the five values into the lambda. Its other fields hold defaults, so it
  // must not be assigned to gardenInfo as a whole.
  UserGardenInfo flags;
  flags.byDenMole = push.byDenMole;
  flags.byHoneyBee = push.byHoneyBee;
  flags.byQueenBee = push.byQueenBee;
  flags.byOneTouch = push.byOneTouch;
  flags.bySecondPage = push.bySecondPage;
  garden.Apply(message, [&garden, result, flags] {
    // Nothing is stored on an error, although the values have already been read from the message.
    if (result != 0) {
      garden.ShowMessage(WithCode("[Garden Server] [Special Item] Code ", result), true);
      return;
    }
    garden.gardenInfo.byDenMole = flags.byDenMole;
    garden.gardenInfo.byHoneyBee = flags.byHoneyBee;
    garden.gardenInfo.byQueenBee = flags.byQueenBee;
    garden.gardenInfo.byOneTouch = flags.byOneTouch;
    garden.gardenInfo.bySecondPage = flags.bySecondPage;
    // Runs after bySecondPage is stored, because the call passes no value of its own.
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.CheckPage2Garden(); });
    // One-touch care is only switched on for a couple that owns it.
    if (flags.byOneTouch != 0) {
      garden.scene().Use<access::IActionManager>(
          [](access::IActionManager& actions) { actions.EnableOneTouch(true); });
    }
  });
}

void GardenPacket69_ServerTime(GardenServerManager& garden, GardenMessage& message) {
  wire::ServerTimeAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  // Seconds since midnight: 10:00:05 gives 36005.
  const std::int32_t server = std::int32_t{answer.hour} * 3600 + std::int32_t{answer.minute} * 60 +
                              std::int32_t{answer.second};
  garden.Apply(message, [&garden, result, server] {
    if (result == 0) {
      // Positive when the server's clock is ahead: server 36005 and local 35990 give 15. The local
      // time is read when the lambda runs, not when the message is parsed.
      garden.timeDiffSeconds = server - garden.LocalTimeOfDay();
    } else {
      garden.ShowMessage(WithCode("[Garden Server] [Server Time] Code ", result), true);
    }
  });
}

}  // namespace bloomlet::garden
