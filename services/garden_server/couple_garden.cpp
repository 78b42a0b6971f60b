/*
 * Provides the lookups and edits that request handlers use on a couple's garden. A handler works
 * on the copy in a GardenChange, and the removal methods keep that copy and the lists of touched
 * and removed ids in step, so that a commit can tell what to write and what to delete. The free
 * functions search a state or a bag in order and return the first match. Pointers they return lead
 * into the vectors themselves and last only until the list is changed.
 */
#include "services/garden_server/couple_garden.h"

#include <algorithm>

#include "services/garden_server/garden_session.h"

namespace bloomlet::services {
namespace {

// Deduces List as const for a const garden, so one template gives read-only pointers there and
// writable ones for the copy in a GardenChange. No match gives nullptr.
template <typename List>
auto* FindById(List& list, std::uint8_t id, std::uint8_t (*key)(const typename List::value_type&)) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const auto& entry) { return key(entry) == id; });
  return found != list.end() ? &*found : nullptr;
}

std::uint8_t FlowerId(const GardenFlower& flower) {
  return flower.byFlowerID;
}

std::uint8_t AccessoryId(const GardenPlacedAccessory& accessory) {
  return accessory.byFieldItemID;
}

std::uint8_t HerbId(const GardenSecretFlower& herb) {
  return herb.byFlowerID;
}

}  // namespace

// Flips the index to reach the other partner: for the male, index 0, it reads slot 1. An empty
// slot counts as carrying nothing.
bool CarriedByPartner(const CoupleGarden& garden, Gender gender, std::uint8_t kind,
                      std::uint8_t id) {
  const std::optional<CarriedObject>& other = garden.carried[1 - PartnerIndex(gender)];
  return other && other->kind == kind && other->id == id;
}

void GardenChange::RemoveFlower(std::uint8_t id) {
  std::erase_if(next.myFlowerData,
                [id](const GardenFlower& flower) { return flower.byFlowerID == id; });
  // An id touched earlier in the same change is struck out, every copy of it, so that the plant is
  // listed as removed and not also as one to write.
  std::erase(flowers_, id);
  removed_.push_back(id);
}

void GardenChange::RemoveCoupon(std::uint8_t id) {
  std::erase_if(next.myCouponData,
                [id](const GardenCoupon& coupon) { return coupon.byCouponIdx == id; });
  removedCoupons_.push_back(id);
}

// Follows the same rule as RemoveFlower: out of the copy, out of the touched list, into the
// removed list.
void GardenChange::RemoveSecretFlower(std::uint8_t id) {
  std::erase_if(next.mySecretFlowerData,
                [id](const GardenSecretFlower& herb) { return herb.byFlowerID == id; });
  std::erase(herbs_, id);
  removedHerbs_.push_back(id);
}

GardenSecretFlower* GardenChange::FindSecretFlower(std::uint8_t id) {
  return FindById(next.mySecretFlowerData, id, &HerbId);
}

GardenFlower* GardenChange::FindFlower(std::uint8_t id) {
  return FindById(next.myFlowerData, id, &FlowerId);
}

GardenPlacedAccessory* GardenChange::FindAccessory(std::uint8_t id) {
  return FindById(next.myAccessoriesData, id, &AccessoryId);
}

// The page must match as well as the id, so a coupon lying on another page is not found.
const GardenCoupon* FindCoupon(const GardenState& garden, std::uint8_t id, std::uint32_t page) {
  const auto found = std::find_if(garden.myCouponData.begin(), garden.myCouponData.end(),
                                  [&](const GardenCoupon& coupon) {
                                    return coupon.byCouponIdx == id && coupon.dwGardenPage == page;
                                  });
  return found != garden.myCouponData.end() ? &*found : nullptr;
}

const GardenBug* FindBug(const GardenState& garden, std::uint8_t index, std::uint32_t page) {
  const auto found = std::find_if(
      garden.myBugData.begin(), garden.myBugData.end(),
      [&](const GardenBug& bug) { return bug.BugIndex == index && bug.byGardenPage == page; });
  return found != garden.myBugData.end() ? &*found : nullptr;
}

const GardenFlower* FindFlower(const GardenState& garden, std::uint8_t id) {
  return FindById(garden.myFlowerData, id, &FlowerId);
}

const GardenPlacedAccessory* FindAccessory(const GardenState& garden, std::uint8_t id) {
  return FindById(garden.myAccessoriesData, id, &AccessoryId);
}

const GardenSecretFlower* FindSecretFlower(const GardenState& garden, std::uint8_t id) {
  return FindById(garden.mySecretFlowerData, id, &HerbId);
}

// An entry kept at zero and a missing entry both read as 0.
std::uint32_t BagCount(const std::vector<GardenBagItem>& bag, std::uint32_t itemSN) {
  const auto found = std::find_if(bag.begin(), bag.end(), [itemSN](const GardenBagItem& item) {
    return item.dwItemSN == itemSN;
  });
  return found != bag.end() ? found->dwItemCount : 0;
}

void AddToBag(std::vector<GardenBagItem>& bag, std::uint32_t itemSN, std::uint32_t count) {
  const auto found = std::find_if(bag.begin(), bag.end(), [itemSN](const GardenBagItem& item) {
    return item.dwItemSN == itemSN;
  });
  if (found == bag.end()) {
    bag.push_back({itemSN, count});
    return;
  }
  // Added in 64 bits and capped, so a full stack stays full: 0xFFFFFFF0 plus 0x20 gives 0xFFFFFFFF
  // instead of wrapping round to 0x10.
  found->dwItemCount = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(std::uint64_t{found->dwItemCount} + count, 0xFFFFFFFFu));
}

bool TakeFromBag(std::vector<GardenBagItem>& bag, std::uint32_t itemSN, std::uint32_t count,
                 bool keepEmpty) {
  const auto found = std::find_if(bag.begin(), bag.end(), [itemSN](const GardenBagItem& item) {
    return item.dwItemSN == itemSN;
  });
  // Tested before the subtraction, which would wrap below zero. An item without an entry fails
  // even for a count of 0.
  if (found == bag.end() || found->dwItemCount < count) {
    return false;
  }
  found->dwItemCount -= count;
  // Taking 5 of 5 drops the entry, or leaves it with count 0 under `keepEmpty`. The erase
  // invalidates pointers into the bag.
  if (found->dwItemCount == 0 && !keepEmpty) {
    bag.erase(found);
  }
  return true;
}

}  // namespace bloomlet::services
