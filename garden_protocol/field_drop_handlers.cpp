// The handlers of bugs (14, 22), the king worm (109), coupons (20, 21, 25,
// 35), the item collector (94) and the background (100).

#include "garden_protocol/field_drop_handlers.h"

#include <algorithm>
#include <cstdint>

#include "access/dz_server_info.h"
#include "access/i_couple_point_view.h"
#include "base/log.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_background_manager.h"
#include "garden_protocol/i_bag_counters.h"
#include "garden_protocol/i_bug_manager.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_coupon_manager.h"
#include "garden_protocol/i_item_collection.h"
#include "garden_protocol/i_reward_display.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/field_object_messages.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kOpenedByMe = 1;
constexpr std::uint8_t kItemFull = 1;
// The collector's steps run 70, 119, 288; GardenPacket94_UpgradeCollector replaces one number with
// the next.
constexpr std::uint32_t kCollectorSN = 70;
constexpr std::uint32_t kCollectorUpgradeSN = 119;
constexpr std::uint32_t kCollectorTopSN = 288;

// Shows `prefix` and the code when `result` is a refusal; true then.
bool Refused(GardenServerManager& garden, const GardenMessage& message, std::uint8_t result,
             const char* prefix) {
  if (result == 0) {
    return false;
  }
  garden.Apply(message,
               [&garden, result, prefix] { garden.ShowMessage(WithCode(prefix, result), true); });
  return true;
}

// The value is a change, not a total: a dropped coupon passes 1 and an opened one -1. Gift boxes
// and seeds share the item bag's counter. A type outside the enum matches no case and changes no
// counter.
void AmendBag(engine::Scene& scene, std::uint8_t couponType, int value, int page) {
  scene.Use<IBagCounters>([=](IBagCounters& bags) {
    switch (static_cast<CouponType>(couponType)) {
      case CouponType::Dens:
        bags.AmendDenBagCount(value, page);
        break;
      case CouponType::Hearts:
        bags.AmendHeartBagCount(value, page);
        break;
      case CouponType::GiftBox:
      case CouponType::Seed:
        bags.AmendItemBagCount(value, page);
        break;
    }
  });
}

// What an opened coupon gave.
struct CouponReward {
  // Equals kOpenedByMe when this user opened the coupon; other values are treated as the partner's
  // opening.
  std::uint8_t byMe = 0;
  std::uint8_t page = 0;
  std::uint8_t couponId = 0;
  // A RewardType value kept as the raw byte, so an unknown kind survives until ShowReward logs it.
  std::uint8_t kind = 0;
  std::uint32_t den = 0;
  std::uint16_t hearts = 0;
  // A seed's or an item's number depending on kind, and the period and gender below follow the
  // same choice.
  std::uint32_t itemSN = 0;
  std::uint16_t period = 0;
  std::uint8_t gender = 0;
};

// Folds the answer's separate seed and item fields into one set, so later steps need not tell them
// apart. Every kind but Seed takes the item fields, and dens and hearts are copied whatever the
// kind, so a reader must check kind before trusting an amount or a number.
CouponReward RewardOf(const wire::OpenCouponAnswer& answer) {
  CouponReward reward;
  reward.byMe = answer.byMe;
  reward.page = answer.byGardenPage;
  reward.couponId = answer.byCouponId;
  reward.kind = answer.byKind;
  reward.den = answer.dwDenGet;
  reward.hearts = answer.wHeartCount;
  const bool seed = answer.byKind == static_cast<std::uint8_t>(RewardType::Seed);
  reward.itemSN = seed ? answer.dwSeedID : answer.dwItemID;
  reward.period = seed ? answer.wSeedPeriod : answer.wItemPeriod;
  reward.gender = seed ? answer.bySeedGender : answer.byItemGender;
  return reward;
}

// Den coupons of these amounts lie in the heart bag.
bool InHeartBag(std::uint32_t den) {
  // CouponReward holds no coupon type, so the bag is told from the amount: opening a 500 Den
  // coupon lowers the heart bag's count, while one of 1000 lowers the Den bag's.
  return den == 0 || den == 100 || den == 500;
}

void CreditProfile(const GardenServerManager& garden, const CouponReward& reward) {
  access::DZServerInfo* profile = garden.Profile();
  // Without a profile there is nothing to credit, and the caller still shows the reward and
  // removes the coupon.
  if (profile == nullptr) {
    return;
  }
  const auto lock = profile->Lock();
  // Only dens and hearts change the profile; an item or a seed passes through here without effect.
  if (reward.kind == static_cast<std::uint8_t>(RewardType::Dens)) {
    profile->userInfo.dwUserDen += reward.den;
  } else if (reward.kind == static_cast<std::uint8_t>(RewardType::Hearts)) {
    profile->userInfo.dwCoupleExp += reward.hearts;
  }
}

// The server puts a coupon's seed into the couple's bag, so the bag shown
// takes it too, for whichever partner opened it.
void KeepSeed(GardenServerManager& garden, const CouponReward& reward) {
  // A seed number above HIGHEST_LOADED_SEED is not added to mySeed, yet the reward is still shown
  // and its coupon removed.
  if (reward.kind == static_cast<std::uint8_t>(RewardType::Seed) &&
      reward.itemSN <= goods::HIGHEST_LOADED_SEED) {
    AddToBag(garden.mySeed, reward.itemSN, 1);
  }
}

// Answers false when Use does not run the callback, so coupons are then handled as opened one at a
// time.
bool CollectRunning(engine::Scene& scene) {
  bool running = false;
  scene.Use<IItemCollection>([&running](IItemCollection& items) { running = items.bCollectAll(); });
  return running;
}

// The run counts this answer: as a gain when this user opened it.
void CountForRun(engine::Scene& scene, const CouponReward& reward, CouponType kind,
                 std::uint32_t value) {
  scene.Use<IItemCollection>([&](IItemCollection& items) {
    // A partner's opening still has to be reported, but as an interruption of that page and
    // without a value, so it does not count towards this user's gains.
    if (reward.byMe == kOpenedByMe) {
      items.ReceiveItem(kind, reward.page, value);
    } else {
      items.ReceiveItemInterrupted(reward.page);
    }
  });
}

void ShowReward(GardenServerManager& garden, const CouponReward& reward, bool running) {
  engine::Scene& scene = garden.scene();
  // During a collecting run isMe is false even for this user's own coupons; the gain is reported
  // to the run through CountForRun instead.
  const bool isMe = !running && reward.byMe == kOpenedByMe;
  const auto gain = [&](RewardType type) {
    scene.Use<IRewardDisplay>([&](IRewardDisplay& panel) {
      panel.GainReward(isMe, type, reward.couponId, reward.page, reward.den, reward.hearts,
                       reward.itemSN, reward.period, reward.gender);
    });
  };
  const int page = reward.page;
  switch (reward.kind) {
    case static_cast<std::uint8_t>(RewardType::Dens):
      gain(RewardType::Dens);
      // The opened coupon leaves its bag's count on that page. The bag follows from the amount, so
      // this can be the heart bag although the reward is dens.
      AmendBag(
          scene,
          static_cast<std::uint8_t>(InHeartBag(reward.den) ? CouponType::Hearts : CouponType::Dens),
          -1, page);
      if (running) {
        CountForRun(scene, reward, CouponType::Dens, reward.den);
      }
      break;
    case static_cast<std::uint8_t>(RewardType::Hearts):
      gain(RewardType::Hearts);
      AmendBag(scene, static_cast<std::uint8_t>(CouponType::Hearts), -1, page);
      // The points view is updated here because hearts were added to dwCoupleExp by CreditProfile,
      // which must already have run.
      scene.Use<access::ICouplePointView>(
          [](access::ICouplePointView& s) { s.UpdateCouplePoint(); });
      if (running) {
        CountForRun(scene, reward, CouponType::Hearts, reward.hearts);
      }
      break;
    case static_cast<std::uint8_t>(RewardType::Item):
    case static_cast<std::uint8_t>(RewardType::Seed): {
      const bool seed = reward.kind == static_cast<std::uint8_t>(RewardType::Seed);
      gain(seed ? RewardType::Seed : RewardType::Item);
      // GiftBox serves for seeds as well, since AmendBag sends both types to the same counter.
      AmendBag(scene, static_cast<std::uint8_t>(CouponType::GiftBox), -1, page);
      if (running) {
        // Items and seeds have no amount to add up, so the run gets 0 along with the type.
        CountForRun(scene, reward, seed ? CouponType::Seed : CouponType::GiftBox, 0);
      }
      break;
    }
    default:
      // An unknown kind shows no reward and lowers no bag count. A run is still told about the
      // page, and the caller goes on to remove the coupon.
      Log::Info(WithCode("[Garden Server] [Open Coupon] Unknown Item Kind - Code ", reward.kind));
      if (running) {
        scene.Use<IItemCollection>(
            [&reward](IItemCollection& items) { items.ReceiveItemInterrupted(reward.page); });
      }
      break;
  }
}

void RemoveOpenedCoupon(GardenServerManager& garden, const CouponReward& reward) {
  std::vector<GardenCouponInfo>& coupons = garden.myCouponData;
  const auto it = std::ranges::find_if(coupons, [&reward](const GardenCouponInfo& coupon) {
    // Index and page must both match, so a coupon with the same index on another page stays in the
    // list.
    return coupon.byCouponIdx == reward.couponId && coupon.dwGardenPage == reward.page;
  });
  if (it != coupons.end()) {
    coupons.erase(it);
  }
  // The manager is told even if the list held no such coupon, which keeps a missing entry from
  // leaving the coupon on display.
  garden.scene().Use<ICouponManager>(
      [&reward](ICouponManager& manager) { manager.RemoveCoupon(reward.couponId); });
}

}  // namespace

void GardenPacket14_HitBug(GardenServerManager& garden, GardenMessage& message) {
  wire::HitBugAnswer answer;
  Read(message.reader, answer);
  if (Refused(garden, message, answer.result, "[Garden Server] [Bug] Error Code ")) {
    return;
  }
  const std::uint8_t page = answer.byGardenPage;
  const std::uint8_t bugId = answer.byBugID;
  const std::uint8_t hp = answer.byBugHP;
  garden.Apply(message, [&garden, page, bugId, hp] {
    std::vector<GardenBugInfo>& bugs = garden.myBugData;
    const auto it = std::ranges::find_if(bugs, [&](const GardenBugInfo& bug) {
      return bug.BugIndex == bugId && bug.byGardenPage == page;
    });
    // A hit on a bug that is not in the list is ignored altogether, so the manager is not called
    // for it either.
    if (it == bugs.end()) {
      return;
    }
    // The answer gives the hit points left, not the damage: 2 just overwrites the stored value,
    // while 0 means the bug is gone from both the list and the scene.
    if (hp != 0) {
      it->BugHP = hp;
      return;
    }
    bugs.erase(it);
    garden.scene().Use<IBugManager>([&](IBugManager& manager) { manager.RemoveBug(bugId, page); });
  });
}

void GardenPacket20_ItemDrop(GardenServerManager& garden, GardenMessage& message) {
  wire::ItemDropPush push;
  Read(message.reader, push);
  if (Refused(garden, message, push.result, "[Garden Server] [Item Drop] Error Code ")) {
    return;
  }
  GardenCouponInfo coupon;
  coupon.byCouponIdx = push.coupon.byCouponIdx;
  coupon.dwGardenPage = push.coupon.dwGardenPage;
  coupon.dwXPos = push.coupon.dwXPos;
  coupon.dwYPos = push.coupon.dwYPos;
  coupon.byCouponType = push.coupon.byCouponType;
  coupon.dwDen = push.coupon.dwDen;
  garden.Apply(message, [&garden, coupon] {
    // A drop is entered in four places: this list, the bag counter, the coupon manager and the
    // item collection. GardenPacket21_OpenCoupon later looks the coupon up here by index and page,
    // so both must be stored as they arrived.
    garden.myCouponData.push_back(coupon);
    engine::Scene& scene = garden.scene();
    AmendBag(scene, coupon.byCouponType, 1, static_cast<int>(coupon.dwGardenPage));
    scene.Use<ICouponManager>([&coupon](ICouponManager& manager) {
      manager.AddCoupon(coupon.byCouponIdx, coupon.byCouponType, coupon.dwXPos, coupon.dwYPos,
                        coupon.dwGardenPage, true);
    });
    scene.Use<IItemCollection>([&coupon](IItemCollection& items) {
      items.AddItemCollect(coupon.byCouponIdx, coupon.byCouponType, coupon.dwDen,
                           coupon.dwGardenPage);
    });
  });
}

void GardenPacket21_OpenCoupon(GardenServerManager& garden, GardenMessage& message) {
  wire::OpenCouponAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      // A refusal during a run is passed to the collection instead of a message box. Page 0 is
      // given because the refusal path takes nothing but the result from the answer.
      if (CollectRunning(garden.scene())) {
        garden.scene().Use<IItemCollection>(
            [](IItemCollection& items) { items.ReceiveItemInterrupted(0); });
      } else {
        garden.ShowMessage(WithCode("[Garden Server] [Open Coupon] Error Code ", result), true);
      }
    });
    return;
  }
  const CouponReward reward = RewardOf(answer);
  garden.Apply(message, [&garden, reward] {
    // The profile is credited before the reward is shown, because ShowReward updates the couple
    // points view for hearts. Whether a run is on is asked once, before ShowReward reports to the
    // collection, so those reports cannot change the answer halfway. The coupon itself is removed
    // last.
    CreditProfile(garden, reward);
    KeepSeed(garden, reward);
    ShowReward(garden, reward, CollectRunning(garden.scene()));
    RemoveOpenedCoupon(garden, reward);
  });
}

void GardenPacket22_BugSpawn(GardenServerManager& garden, GardenMessage& message) {
  wire::BugSpawnPush push;
  Read(message.reader, push);
  if (Refused(garden, message, push.result, "[Garden Server] [Bug Spawn] Code ")) {
    return;
  }
  GardenBugInfo bug;
  bug.byGardenPage = push.byGardenPage;
  bug.BugIndex = push.BugIndex;
  // No hit points are taken from the push, so a new bug starts with 3 until GardenPacket14_HitBug
  // overwrites the value.
  bug.BugHP = 3;
  garden.Apply(message, [&garden, bug] {
    garden.myBugData.push_back(bug);
    garden.scene().Use<IBugManager>([&bug](IBugManager& manager) {
      manager.AddGardenBug(bug.BugIndex, bug.BugHP, bug.byGardenPage, false, true);
    });
  });
}

void GardenPacket25_BroadcastCoupleAvatar(GardenServerManager& garden, GardenMessage& message) {
  wire::BroadcastCoupleAvatarPush push;
  Read(message.reader, push);
  if (Refused(garden, message, push.result, "[Garden Server] [Broadcast Couple Avatar] Code ")) {
    return;
  }
  // The push is read and a refusal is shown, but an accepted one changes nothing: the action
  // handed to Apply is empty.
  garden.Apply(message, [] {});
}

void GardenPacket35_ItemFull(GardenServerManager& garden, GardenMessage& message) {
  wire::ItemFullPush push;
  Read(message.reader, push);
  if (Refused(garden, message, push.result, "[Garden Server] [Item Full] Code ")) {
    return;
  }
  const std::uint8_t full = push.byFull;
  garden.Apply(message, [&garden, full] {
    // Any value other than kItemFull is accepted silently.
    if (full == kItemFull) {
      garden.ShowErrorMessage("Exceed the maximum coupon. Please collect coupon.", true);
    }
  });
}

void GardenPacket94_UpgradeCollector(GardenServerManager& garden, GardenMessage& message) {
  wire::UpgradeCollectorAnswer answer;
  Read(message.reader, answer);
  if (Refused(garden, message, answer.result, "[Garden Server] [Upgrade Collector] Code ")) {
    return;
  }
  const std::uint32_t hours = answer.dwRemainHour;
  const std::uint32_t itemSN = answer.dwItemSN;
  garden.Apply(message, [&garden, hours, itemSN] {
    GardenSpecialItemList& items = garden.myItem;
    // The answer names the collector being replaced, not the new one. With item 70 and 48 hours,
    // the entry for 70 is erased and 119 is added with 48 hours. The new entry is added even if
    // the old one was not in the list.
    const auto it = std::ranges::find(items, itemSN, &GardenSpecialItemInfo::dwItemSN);
    if (it != items.end()) {
      items.erase(it);
    }
    if (itemSN == kCollectorSN) {
      items.push_back({kCollectorUpgradeSN, "", hours});
    } else if (itemSN == kCollectorUpgradeSN) {
      items.push_back({kCollectorTopSN, "", hours});
    }
  });
}

void GardenPacket100_BackgroundChange(GardenServerManager& garden, GardenMessage& message) {
  wire::BackgroundChangeAnswer answer;
  Read(message.reader, answer);
  if (Refused(garden, message, answer.result, "[Garden Server] [Background Change] Code ")) {
    return;
  }
  const std::uint32_t itemSN = answer.dwItemSN;
  garden.Apply(message, [&garden, itemSN] {
    // The new background number is stored before the scene and the market page are told, so
    // neither can find the old one in gardenInfo while redrawing.
    garden.gardenInfo.dwGardenBgId = itemSN;
    garden.scene().Use<IBackgroundManager>([itemSN](IBackgroundManager& background) {
      background.ChangeGardenBackground(itemSN, true);
    });
    garden.scene().Use<ICoupleMarket>([](ICoupleMarket& market) { market.RefreshMarketPage(); });
  });
}

void GardenPacket109_KingWorm(GardenServerManager& garden, GardenMessage& message) {
  wire::KingWormAnswer answer;
  Read(message.reader, answer);
  if (Refused(garden, message, answer.result, "[Garden Server] [King Worm] Code ")) {
    return;
  }
  const std::uint8_t page = answer.byGardenPage;
  garden.Apply(message, [&garden, page] {
    // The page alone picks out the king bug, and myBugData is left as it is, unlike when an
    // ordinary bug dies.
    garden.scene().Use<IBugManager>([page](IBugManager& manager) { manager.RemoveKingBug(page); });
  });
}

}  // namespace bloomlet::garden
