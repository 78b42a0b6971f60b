/*
 * Turns garden state into the bytes sent to players. Most functions copy state fields into a wire
 * struct and encode it, with lists cut to what their count field can hold. Encoding failures take
 * two ways: pushes go through Written, which logs them and gives empty bytes, while the garden's
 * load answer hands its error text to the caller, for which AnswerOrRefusal can send a refusal in
 * place of the answer. The time helpers at the end work in the server's local time.
 */
#include "services/garden_server/garden_messages.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <string>

#include "base/log.h"
#include "garden_wire/entry_messages.h"
#include "garden_wire/field_object_messages.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "garden_wire/plant_care_messages.h"
#include "garden_wire/secret_garden_messages.h"
#include "net/packet.h"
#include "services/garden_server/garden_results.h"
#include "services/tcp/message_writer.h"

namespace bloomlet::services {
namespace {

// A list longer than its count field can say is cut to what fits, and logged.
template <typename Count, typename List>
std::size_t CountThatFits(const List& list, const char* what) {
  // The largest count the field can carry: 255 for one byte, 65535 for two.
  const std::size_t limit = std::numeric_limits<Count>::max();
  if (list.size() <= limit) {
    return list.size();
  }
  Log::Warning(std::string("[Garden Server] ") + what + " list of " + std::to_string(list.size()) +
               " cut to " + std::to_string(limit));
  return limit;
}

// The entries of `list` that fit a count of type `Count`, each made by `make`.
template <typename Count, typename Entry, typename List, typename Make>
std::vector<Entry> EntriesThatFit(const List& list, const char* what, Make&& make) {
  // The count is settled once for both the reserve and the loop. Entries past it are dropped from
  // the end, so the first ones in the list are those sent.
  const std::size_t count = CountThatFits<Count>(list, what);
  std::vector<Entry> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    entries.push_back(make(list[i]));
  }
  return entries;
}

// Bags are counted in 32 bits, so unlike the lists of things on the field they are not cut at 255
// entries.
std::vector<wire::BagEntry> Bag(const std::vector<GardenBagItem>& bag, const char* what) {
  return EntriesThatFit<std::uint32_t, wire::BagEntry>(bag, what, [](const GardenBagItem& item) {
    return wire::BagEntry{item.dwItemSN, item.dwItemCount};
  });
}

// A push that cannot be written is an internal fault: logged, and not sent.
template <typename Msg>
Bytes Written(const Msg& message) {
  std::string error;
  Bytes bytes = Encode(message, &error);
  // Empty bytes are the sign of failure, and they are returned as such, so callers get an empty
  // message and no exception.
  if (bytes.empty()) {
    Log::Error("[Garden Server] message not written: " + error);
  }
  return bytes;
}

}  // namespace

// Builds the whole garden as a player sees it on entry. It does not log a failed encoding but
// passes `error` on, since the player is waiting for an answer and needs at least a refusal.
Bytes LoadGardenMessage(const GardenState& garden, GardenPresence presence, std::string* error) {
  wire::LoadGardenAnswer answer;
  answer.result = GardenResult::Success;
  answer.dwGardenPoint = garden.dwGardenPoint;
  answer.dwWaterCount = garden.dwWaterCount;
  answer.byWaterTank = garden.byWaterTank;
  answer.dwFertilizerCount = garden.dwFertilizerCount;
  answer.dwVitaminCount = garden.dwVitaminCount;
  answer.dwGardenBgId = garden.dwGardenBgId;
  answer.seeds = Bag(garden.mySeed, "seed");
  answer.accessories = Bag(garden.myAccessories, "accessory");
  answer.management = Bag(garden.myManagement, "management");
  answer.byFieldIndex = garden.byFieldIndex;
  answer.byFieldType = garden.byFieldType;
  // A one-byte count: with 300 bugs the first 255 are sent and the cut is logged.
  answer.bugs = EntriesThatFit<std::uint8_t, wire::BugEntry>(
      garden.myBugData, "bug", [](const GardenBug& bug) {
        return wire::BugEntry{bug.BugIndex, bug.BugHP, bug.byGardenPage};
      });
  // Nothing is carried at entry: the moving fields are 0.
  answer.flowers = EntriesThatFit<std::uint8_t, wire::FlowerEntry>(
      garden.myFlowerData, "plant", [](const GardenFlower& flower) {
        // Filled by position, so the order must match the fields of wire::FlowerEntry; two swapped
        // byte fields would still compile. The two zeros at the end are the moving fields.
        return wire::FlowerEntry{flower.byFlowerID,
                                 flower.dwSeedSN,
                                 flower.byGardenPage,
                                 flower.byXPos,
                                 flower.byYPos,
                                 flower.byWaterState,
                                 flower.byCleanState,
                                 flower.byFertilizerState,
                                 flower.byGrowthLevel,
                                 flower.byGrowthPoint,
                                 flower.byVitamin,
                                 flower.bySoilState,
                                 0,
                                 0};
      });
  answer.placedAccessories = EntriesThatFit<std::uint8_t, wire::AccessoryEntry>(
      garden.myAccessoriesData, "placed accessory", [](const GardenPlacedAccessory& accessory) {
        return wire::AccessoryEntry{accessory.byFieldItemID,
                                    accessory.dwItemSN,
                                    accessory.byGardenPage,
                                    accessory.byXPos,
                                    accessory.byYPos,
                                    0,
                                    0};
      });
  // Coupons have a two-byte count, so up to 65535 fit where bugs, plants and placed accessories
  // stop at 255.
  answer.coupons = EntriesThatFit<std::uint16_t, wire::CouponEntry>(
      garden.myCouponData, "coupon", [](const GardenCoupon& coupon) { return WireCoupon(coupon); });
  // Partner slots: 0 is the male partner, 1 the female; state 1 = in the garden.
  answer.byUser0Index = 0;
  answer.byUser0State = presence.male ? 1 : 0;
  answer.byUser1Index = 1;
  answer.byUser1State = presence.female ? 1 : 0;
  answer.byIsMandrakePet = garden.byIsMandrakePet;
  // Gives empty bytes when the answer cannot be written, with the reason in `error`.
  return Encode(answer, error);
}

// Written byte by byte rather than through a wire struct, so one function serves any opcode: the
// marker, the opcode and the result, with no fields after them.
Bytes RefusalMessage(std::uint8_t opcode, std::uint8_t result) {
  return MessageWriter().Byte(net::Packet::kGardenMarker).Byte(opcode).Byte(result).Finish();
}

// Makes sure a request still gets a reply when its answer could not be encoded: empty bytes are
// replaced by a refusal under the same opcode.
Bytes AnswerOrRefusal(std::uint8_t opcode, const Bytes& answer, const std::string& error) {
  if (!answer.empty()) {
    return answer;
  }
  Log::Error("[Garden Server] answer not written, refused instead: " + error);
  return RefusalMessage(opcode, GardenResult::NotWritten);
}

Bytes LoadObserverMessage(std::uint8_t observerCount) {
  return Written(wire::LoadObserverPush{GardenResult::Success, 0, observerCount});
}

Bytes UpdateGardenPointMessage(std::uint32_t gardenPoint) {
  return Written(wire::UpdateGardenPointPush{0, gardenPoint});
}

// Lists the items still running at `now`. Those that have run out are left out of the message but
// not removed from the garden.
Bytes ServerItemListMessage(const GardenState& garden, GardenSeconds now) {
  wire::ServerItemListPush push;
  for (const GardenTimedItem& item : garden.myItem) {
    if (item.expiresAt != 0 && item.expiresAt <= now) {
      continue;
    }
    // For an item with an end the check above guarantees at least 1 second, so a 0 in the message
    // stands for an item without one.
    const GardenSeconds left = item.expiresAt == 0 ? 0 : item.expiresAt - now;
    // Capped at the largest 32-bit value, as a longer time would wrap to a short one in the cast.
    push.items.push_back(
        wire::ServerItemEntry{item.dwItemSN, ExpiryText(item.expiresAt),
                              static_cast<std::uint32_t>(std::min<GardenSeconds>(
                                  left, std::numeric_limits<std::uint32_t>::max()))});
  }
  return Written(push);
}

Bytes SpecialItemMessage(const GardenState& garden) {
  return Written(wire::SpecialItemPush{GardenResult::Success, garden.byDenMole, garden.byHoneyBee,
                                       garden.byQueenBee, garden.byOneTouch, garden.bySecondPage});
}

// Carries the counters and worms of both machines in one message, so it serves after a recharge as
// well as after a king worm win. The fields are set by position, normal spins before golden ones.
Bytes GachaKingWormInfoMessage(const GardenState& garden) {
  return Written(wire::GachaKingWormInfoAnswer{
      GardenResult::Success, garden.byGachaCount, garden.byKingWorm, garden.bykingWorm2,
      garden.byGachaGoldCount, garden.byGachaRecharge, garden.byGachaGoldRecharge});
}

// Sends the plant's care states alone, without its place or growth, for a plant the receiver
// already knows by its ID.
Bytes FlowerStateUpdateMessage(const GardenFlower& flower) {
  return Written(wire::FlowerStateUpdatePush{GardenResult::Success, flower.byFlowerID,
                                             flower.byWaterState, flower.byCleanState,
                                             flower.byFertilizerState, flower.byVitamin});
}

Bytes SecretFlowerStateChangeMessage(const GardenSecretFlower& herb) {
  return Written(wire::SecretFlowerStateChangePush{GardenResult::Success, herb.byFlowerID,
                                                   herb.byWaterState, herb.byFertilizeState,
                                                   herb.byGrowthLevel});
}

// Shared by the entry list and the drop push, so a coupon looks the same whether it was there on
// entry or fell later.
wire::CouponEntry WireCoupon(const GardenCoupon& coupon) {
  return wire::CouponEntry{coupon.byCouponIdx, coupon.dwGardenPage, coupon.dwXPos,
                           coupon.dwYPos,      coupon.byCouponType, coupon.dwDen};
}

Bytes ItemDropMessage(const GardenCoupon& coupon) {
  return Written(wire::ItemDropPush{GardenResult::Success, WireCoupon(coupon)});
}

Bytes ItemFullMessage() {
  return Written(wire::ItemFullPush{GardenResult::Success, 1});
}

Bytes BugSpawnMessage(const GardenBug& bug) {
  return Written(wire::BugSpawnPush{GardenResult::Success, bug.byGardenPage, bug.BugIndex});
}

TimeOfDay LocalTimeOfDay(GardenSeconds at) {
  const std::time_t time = static_cast<std::time_t>(at);
  std::tm local{};
  // localtime_r fills the caller's own struct, so calls on other threads cannot overwrite it as
  // they could with localtime's shared one.
  localtime_r(&time, &local);
  return TimeOfDay{static_cast<std::uint16_t>(local.tm_hour),
                   static_cast<std::uint16_t>(local.tm_min),
                   static_cast<std::uint16_t>(local.tm_sec)};
}

std::string ExpiryText(GardenSeconds expiresAt) {
  // No end gives an empty text; formatting the 0 would show a date around the start of 1970.
  if (expiresAt == 0) {
    return {};
  }
  const std::time_t time = static_cast<std::time_t>(expiresAt);
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 32> text{};
  // The text takes 16 characters, such as 2030-01-05 09:07, which fits the 32 with room to spare.
  // strftime returns the length without the closing zero, so the string holds just the text.
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local);
  return std::string(text.data(), length);
}

}  // namespace bloomlet::services
