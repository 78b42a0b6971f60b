/*
 * Turns the live state of the field and the reward panel into JSON for the headless client.
 * AddDropListing walks the bug and coupon managers, writing each object twice: as a structured
 * record and as a readable line. A coupon's value comes from the item collection, joined by coupon
 * id. Nothing in the scene is changed, and a missing manager just leaves its array empty.
 */
#include "apps/bloomlet-cli/drop_listing.h"

#include <string>

#include "economy/reward.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/item_collect_manager.h"

namespace bloomlet::cli {

namespace {

const char* KindWord(garden::CouponType type) {
  switch (type) {
    case garden::CouponType::Dens:
      return "dens";
    case garden::CouponType::Hearts:
      return "hearts";
    case garden::CouponType::GiftBox:
      return "giftbox";
    case garden::CouponType::Seed:
      return "seed";
  }
  // Reached only when the value matches none of the enumerators above, so the listing still gets a
  // word.
  return "unknown";
}

// Scans the collection for the first entry with this id. A result of 0 can also mean that there is
// no such entry or no collection at all.
std::uint32_t CouponValue(engine::Scene& scene, std::uint8_t couponId) {
  if (const auto* items = field::ItemCollectManager::Instance(scene)) {
    for (const auto& entry : items->itemList) {
      if (entry && entry->CouponId == couponId) {
        return entry->CouponValue;
      }
    }
  }
  return 0;
}

// A text that is missing, or hidden by its own node or a parent, reads as empty, so stale contents
// of an inactive label are not reported.
std::string Shown(const engine::Ref<engine::Text>& text) {
  return text && text->node().activeInHierarchy() ? text->text() : std::string();
}

}  // namespace

void AddDropListing(engine::Scene& scene, Json& listing) {
  Json bugs = Json::array();
  // Gathered apart: adding keys to the listing moves its members.
  Json lines = listing.value("lines", Json::array());
  if (const auto* manager = field::BugManager::Instance(scene)) {
    for (const auto& bug : manager->bugList) {
      if (!bug) {
        continue;
      }
      const engine::Vec3 at = bug->node().position();
      const bool king = bug->bugType == field::BugType::King;
      bugs.push_back({{"lane", bug->bugId},
                      {"king", king},
                      {"hp", bug->bugHP},
                      {"page", bug->page},
                      {"x", at.x},
                      {"y", at.y}});
      // A normal bug in lane 3 with 2 hit points at (1.5, -0.25) reads "bug lane 3 hp 2 at 1.50,
      // -0.25".
      lines.push_back(std::string(king ? "king bug" : "bug") + " lane " +
                      std::to_string(bug->bugId) + " hp " + std::to_string(bug->bugHP) + " at " +
                      engine::FormatFixed(at.x, 2) + ", " + engine::FormatFixed(at.y, 2));
    }
  }
  // Set even when no manager was found, so readers can count on the key being present.
  listing["bugs"] = std::move(bugs);
  Json coupons = Json::array();
  if (const auto* manager = field::CouponManager::Instance(scene)) {
    for (const auto& coupon : manager->couponList) {
      if (!coupon) {
        continue;
      }
      const std::uint32_t value = CouponValue(scene, coupon->CouponId);
      coupons.push_back({{"id", coupon->CouponId},
                         {"kind", KindWord(coupon->couponType)},
                         {"value", value},
                         {"x", coupon->CouponXCoords},
                         {"y", coupon->CouponYCoords},
                         {"page", coupon->CouponPage}});
      lines.push_back("coupon " + std::to_string(coupon->CouponId) + " " +
                      KindWord(coupon->couponType) + " " + std::to_string(value) + " at " +
                      std::to_string(coupon->CouponXCoords) + ", " +
                      std::to_string(coupon->CouponYCoords));
    }
  }
  listing["coupons"] = std::move(coupons);
  listing["lines"] = std::move(lines);
}

// Apart from the kind, which is the enum's number, the fields reflect what the panel displays at
// the time of the call, so a label that isn't visible yields an empty string.
Json RewardEvent(const economy::Reward& reward) {
  return {{"kind", static_cast<int>(reward.data.rewardType)},
          {"name", Shown(reward.txtName)},
          {"description", Shown(reward.txtDescription)},
          {"quantity", Shown(reward.txtQuantity)},
          {"cost", Shown(reward.txtCost)},
          {"amount", reward.DigitsShown()}};
}

}  // namespace bloomlet::cli
