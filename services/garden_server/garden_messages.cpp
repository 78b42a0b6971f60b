#include "services/garden_server/garden_messages.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <string>

#include "base/log.h"
#include "services/garden_server/garden_message.h"
#include "services/garden_server/garden_opcodes.h"

namespace bloomlet::services {
namespace {

// A list longer than its count field can say is cut to what fits, and logged.
template <typename List>
std::size_t CountThatFits(const List& list, std::size_t limit, const char* what) {
  if (list.size() <= limit) {
    return list.size();
  }
  Log::Warning(std::string("[Garden Server] ") + what + " list of " + std::to_string(list.size()) +
               " cut to " + std::to_string(limit));
  return limit;
}

// The count field of type `Count`, then each entry written by `writeEntry`.
template <typename Count, typename List, typename WriteEntry>
void WriteList(MessageWriter& message, const List& list, const char* what,
               WriteEntry&& writeEntry) {
  const auto count =
      static_cast<Count>(CountThatFits(list, std::numeric_limits<Count>::max(), what));
  if constexpr (sizeof(Count) == 1) {
    message.Byte(count);
  } else if constexpr (sizeof(Count) == 2) {
    message.Word(count);
  } else {
    message.DWord(count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    writeEntry(list[i]);
  }
}

void WriteBag(MessageWriter& message, const std::vector<GardenBagItem>& bag, const char* what) {
  WriteList<std::uint32_t>(message, bag, what, [&](const GardenBagItem& item) {
    message.DWord(item.dwItemSN).DWord(item.dwItemCount);
  });
}

}  // namespace

Bytes LoadGardenMessage(const GardenState& garden, GardenPresence presence) {
  GardenMessage message(GardenOpcode::LoadGarden, GardenResult::Success);
  message.DWord(garden.dwGardenPoint)
      .DWord(garden.dwWaterCount)
      .Byte(garden.byWaterTank)
      .DWord(garden.dwFertilizerCount)
      .DWord(garden.dwVitaminCount)
      .DWord(garden.dwGardenBgId);
  WriteBag(message, garden.mySeed, "seed");
  WriteBag(message, garden.myAccessories, "accessory");
  WriteBag(message, garden.myManagement, "management");
  message.Byte(0).Byte(garden.byFieldIndex).Byte(garden.byFieldType);

  WriteList<std::uint8_t>(message, garden.myBugData, "bug", [&](const GardenBug& bug) {
    message.Byte(bug.BugIndex).Byte(bug.BugHP).Byte(bug.byGardenPage);
  });
  WriteList<std::uint8_t>(message, garden.myFlowerData, "plant", [&](const GardenFlower& flower) {
    message.Byte(flower.byFlowerID)
        .DWord(flower.dwSeedSN)
        .Byte(flower.byGardenPage)
        .Byte(flower.byXPos)
        .Byte(flower.byYPos)
        .Byte(flower.byWaterState)
        .Byte(flower.byCleanState)
        .Byte(flower.byFertilizerState)
        .Byte(flower.byGrowthLevel)
        .Byte(flower.byGrowthPoint)
        .Byte(flower.byVitamin)
        .Byte(flower.bySoilState)
        .Byte(0)   // byMovingGender: nothing is carried at entry
        .Byte(0);  // byMoving
  });
  const auto writePlaced = [&](const GardenPlacedAccessory& accessory) {
    message.Byte(accessory.byFieldItemID)
        .DWord(accessory.dwItemSN)
        .Byte(accessory.byGardenPage)
        .Byte(accessory.byXPos)
        .Byte(accessory.byYPos)
        .Byte(0)
        .Byte(0);
  };
  WriteList<std::uint8_t>(message, garden.myAccessoriesData, "placed accessory", writePlaced);
  WriteList<std::uint16_t>(message, garden.myCouponData, "coupon", [&](const GardenCoupon& coupon) {
    message.Byte(coupon.byCouponIdx)
        .DWord(coupon.dwGardenPage)
        .DWord(coupon.dwXPos)
        .DWord(coupon.dwYPos)
        .Byte(coupon.byCouponType)
        .DWord(coupon.dwDen);
  });

  // Partner slots: 0 is the male partner, 1 the female; state 1 = in the garden.
  message.Byte(0)
      .Byte(presence.male ? 1 : 0)
      .Byte(1)
      .Byte(presence.female ? 1 : 0)
      .Byte(garden.byIsMandrakePet);
  return message.Finish();
}

Bytes LoadObserverMessage(std::uint8_t observerCount) {
  return GardenMessage(GardenOpcode::LoadObserver, GardenResult::Success)
      .Byte(0)
      .Byte(observerCount)
      .Finish();
}

Bytes UpdateGardenPointMessage(std::uint32_t gardenPoint) {
  return GardenMessage(GardenOpcode::UpdateGardenPoint, GardenResult::Success)
      .DWord(gardenPoint)
      .Finish();
}

Bytes ServerItemListMessage(const GardenState& garden, GardenSeconds now) {
  std::vector<const GardenTimedItem*> running;
  for (const GardenTimedItem& item : garden.myItem) {
    if (item.expiresAt == 0 || item.expiresAt > now) {
      running.push_back(&item);
    }
  }
  GardenMessage message(GardenOpcode::ServerItemList, GardenResult::Success);
  message.DWord(static_cast<std::uint32_t>(running.size()));
  for (const GardenTimedItem* item : running) {
    const GardenSeconds left = item->expiresAt == 0 ? 0 : item->expiresAt - now;
    message.DWord(item->dwItemSN)
        .SafeString(ExpiryText(item->expiresAt))
        .DWord(static_cast<std::uint32_t>(
            std::min<GardenSeconds>(left, std::numeric_limits<std::uint32_t>::max())));
  }
  return message.Finish();
}

Bytes SpecialItemMessage(const GardenState& garden) {
  return GardenMessage(GardenOpcode::SpecialItem, GardenResult::Success)
      .Byte(garden.byDenMole)
      .Byte(garden.byHoneyBee)
      .Byte(garden.byQueenBee)
      .Byte(garden.byOneTouch)
      .Byte(garden.bySecondPage)
      .Finish();
}

Bytes GachaKingWormInfoMessage(const GardenState& garden) {
  return GardenMessage(GardenOpcode::GachaKingWormInfo, GardenResult::Success)
      .Byte(garden.byGachaCount)
      .Byte(garden.byKingWorm)
      .Byte(garden.bykingWorm2)
      .Byte(garden.byGachaGoldCount)
      .Byte(garden.byGachaRecharge)
      .Byte(garden.byGachaGoldRecharge)
      .Finish();
}

Bytes FlowerStateUpdateMessage(const GardenFlower& flower) {
  return GardenMessage(GardenOpcode::FlowerStateUpdate, GardenResult::Success)
      .Byte(flower.byFlowerID)
      .Byte(flower.byWaterState)
      .Byte(flower.byCleanState)
      .Byte(flower.byFertilizerState)
      .Byte(flower.byVitamin)
      .Finish();
}

Bytes ItemDropMessage(const GardenCoupon& coupon) {
  return GardenMessage(GardenOpcode::ItemDrop, GardenResult::Success)
      .Byte(coupon.byCouponIdx)
      .DWord(coupon.dwGardenPage)
      .DWord(coupon.dwXPos)
      .DWord(coupon.dwYPos)
      .Byte(coupon.byCouponType)
      .DWord(coupon.dwDen)
      .Finish();
}

Bytes ItemFullMessage() {
  return GardenMessage(GardenOpcode::ItemFull, GardenResult::Success).Byte(1).Finish();
}

Bytes BugSpawnMessage(const GardenBug& bug) {
  return GardenMessage(GardenOpcode::BugSpawn, GardenResult::Success)
      .Byte(bug.byGardenPage)
      .Byte(bug.BugIndex)
      .Finish();
}

TimeOfDay LocalTimeOfDay(GardenSeconds at) {
  const std::time_t time = static_cast<std::time_t>(at);
  std::tm local{};
  localtime_r(&time, &local);
  return TimeOfDay{static_cast<std::uint16_t>(local.tm_hour),
                   static_cast<std::uint16_t>(local.tm_min),
                   static_cast<std::uint16_t>(local.tm_sec)};
}

std::string ExpiryText(GardenSeconds expiresAt) {
  if (expiresAt == 0) {
    return {};
  }
  const std::time_t time = static_cast<std::time_t>(expiresAt);
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local);
  return std::string(text.data(), length);
}

}  // namespace bloomlet::services
