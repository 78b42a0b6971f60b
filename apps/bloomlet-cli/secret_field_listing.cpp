/*
 * Reads the secret field's managers and builds one JSON object from them. The grid manager
 * supplies the tiles, the plant manager the herbs and the coupon manager the pick-ups. Small
 * helpers turn states into words and one herb into an entry, and a readable line is then made from
 * that entry. A missing manager leaves its array empty, so the four keys are present in every
 * listing.
 */
#include "apps/bloomlet-cli/secret_field_listing.h"

#include <string>

#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "field/garden_grid_manager.h"
#include "field/tile.h"
#include "secret_garden/secret_coupon_manager.h"
#include "secret_garden/secret_plant_manager.h"

namespace bloomlet::cli {
namespace {

using secret_garden::SecretPlant;

// Null shares the final return with values outside the enum. Without a default label, compilers
// can warn when a new state is not handled.
const char* NeedName(SecretPlant::PlantActionState need) {
  switch (need) {
    case SecretPlant::PlantActionState::Water:
      return "water";
    case SecretPlant::PlantActionState::Fertilize:
      return "fertilize";
    case SecretPlant::PlantActionState::Null:
      break;
  }
  return "none";
}

const char* ConditionName(SecretPlant::HarvestCondition condition) {
  switch (condition) {
    case SecretPlant::HarvestCondition::Harvest:
      return "ripe";
    case SecretPlant::HarvestCondition::Dead:
      return "dead";
    case SecretPlant::HarvestCondition::Null:
      break;
  }
  return "none";
}

// "ripe", "dead", "thriving" (watered and fertilised) or "growing".
const char* LookName(const SecretPlant& herb) {
  // Death is tested before growth, so a dead herb at level kRipe reads "dead", not "ripe".
  if (herb.IsPlantDead()) {
    return "dead";
  }
  if (herb.byGrowthLevel() == SecretPlant::kRipe) {
    return "ripe";
  }
  // Both kinds of care are needed: water 1 with fertilizer 0 is still "growing".
  return herb.byWaterState() != 0 && herb.byFertilizerState() != 0 ? "thriving" : "growing";
}

// "look" is worked out from the growth and care values, while "picture" names the sprite really
// set, so the two can be compared. No renderer or no sprite gives an empty name.
Json HerbEntry(const SecretPlant& herb) {
  const engine::SpriteRenderer* picture = herb.picture();
  return {
      {"flowerID", herb.FlowerID},
      {"seedSN", herb.SeedSN},
      {"x", herb.XPos},
      {"y", herb.YPos},
      {"growthLevel", herb.byGrowthLevel()},
      {"water", herb.byWaterState()},
      {"fertilizer", herb.byFertilizerState()},
      {"dead", herb.IsPlantDead()},
      {"look", LookName(herb)},
      {"need", NeedName(herb.plantActionState)},
      {"condition", ConditionName(herb.harvestCondition())},
      {"picture", picture != nullptr && picture->sprite() ? picture->sprite()->name : ""},
      {"busy", herb.isBusy()},
  };
}

// "herb 3 seed 96 at 2,4 growth 1 look growing need water".
std::string HerbLine(const Json& h) {
  // Takes the finished entry, so its keys must match those in HerbEntry; a const lookup cannot add
  // a missing one. Numbers go through dump(), but the texts through get, because dump() would put
  // quotes round them.
  return "herb " + h["flowerID"].dump() + " seed " + h["seedSN"].dump() + " at " + h["x"].dump() +
         "," + h["y"].dump() + " growth " + h["growthLevel"].dump() + " look " +
         h["look"].get<std::string>() + " need " + h["need"].get<std::string>();
}

std::string TileContent(const field::Tile& anchor) {
  const engine::Node* object = anchor.linkObject.get();
  if (object == nullptr) {
    return "?";
  }
  if (const SecretPlant* herb = SecretPlant::Of(*object)) {
    return "herb " + std::to_string(herb->FlowerID);
  }
  return object->name();
}

}  // namespace

Json SecretFieldListing(engine::Scene& scene) {
  Json listing = Json::object();
  Json tiles = Json::array();
  if (const auto* grid = field::SecretGardenGridManager::Instance(scene)) {
    grid->ForEachTile([&](const field::Tile& tile) {
      if (tile.invisibleGrid) {
        return;
      }
      Json entry = {{"x", tile.x}, {"y", tile.y}, {"open", tile.use}};
      // A tile that LinkTile() gives no anchor for has no "on" key. An anchor without a linked
      // object yields "?".
      if (const field::Tile* anchor = tile.LinkTile()) {
        entry["on"] = TileContent(*anchor);
      }
      tiles.push_back(std::move(entry));
    });
  }
  listing["tiles"] = std::move(tiles);
  Json herbs = Json::array();
  Json lines = Json::array();
  if (const auto* plants = secret_garden::SecretPlantManager::Instance(scene)) {
    for (const engine::Ref<SecretPlant>& herb : plants->plantList) {
      if (herb) {
        herbs.push_back(HerbEntry(*herb));
        // The line is made from the entry just stored, so the text and the JSON cannot disagree.
        lines.push_back(HerbLine(herbs.back()));
      }
    }
  }
  listing["herbs"] = std::move(herbs);
  Json pickUps = Json::array();
  if (const auto* coupons = secret_garden::SecretCouponManager::Instance(scene)) {
    for (const auto& herb : coupons->couponList) {
      if (herb) {
        pickUps.push_back(
            {{"id", herb->CouponId}, {"x", herb->CouponXCoords}, {"y", herb->CouponYCoords}});
        lines.push_back("pick-up " + std::to_string(herb->CouponId) + " at " +
                        std::to_string(herb->CouponXCoords) + "," +
                        std::to_string(herb->CouponYCoords));
      }
    }
  }
  listing["pickUps"] = std::move(pickUps);
  // Herb lines come first and pick-up lines after them, each group in its manager's list order.
  listing["lines"] = std::move(lines);
  return listing;
}

}  // namespace bloomlet::cli
