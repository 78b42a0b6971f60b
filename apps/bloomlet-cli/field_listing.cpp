/*
 * Collects the state of the field on screen from the scene's managers into one JSON object. Plants
 * and accessories first become JSON entries, and the readable lines are then built from those
 * entries, so a key renamed in an entry must also be renamed in its line. A manager that is absent
 * leaves its array empty or its keys out instead of failing the listing. The drops and the secret
 * garden are added at the end by helpers of their own.
 */
#include "apps/bloomlet-cli/field_listing.h"

#include <algorithm>
#include <string>

#include "apps/bloomlet-cli/drop_listing.h"
#include "apps/bloomlet-cli/secret_field_listing.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "field/accessories.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"
#include "shell/garden_manager.h"

namespace bloomlet::cli {
namespace {

// "dead", "thriving" (all 5), "good" (none below 4), "fair" (3), "poor" (2)
// or "suffering" (1 or 0).
const char* LookName(const field::Plant& plant) {
  // Death is tested first, so a dead plant is "dead" whatever its three care states say.
  if (plant.IsPlantDead()) {
    return "dead";
  }
  const int water = plant.WaterState();
  const int clean = plant.CleanState();
  const int fertilizer = plant.FertilizerState();
  if (water == 5 && clean == 5 && fertilizer == 5) {
    return "thriving";
  }
  // The worst of the three states decides: water 5, clean 5 and fertilizer 2 give "poor", while 5,
  // 4, 5 gives "good" because only three fives count as thriving.
  const int least = std::min({water, clean, fertilizer});
  if (least >= 4) {
    return "good";
  }
  if (least == 3) {
    return "fair";
  }
  return least == 2 ? "poor" : "suffering";
}

// "plant 7 seed 501 at 5,6 growth 3 look fair need water".
std::string PlantLine(const Json& p) {
  // Numbers are written with dump, but the two texts with get, since dump would keep their
  // quotation marks. The flags are read with a default because PlantEntry writes them only when
  // they are true.
  return "plant " + p["flowerID"].dump() + " seed " + p["seedSN"].dump() + " at " + p["x"].dump() +
         "," + p["y"].dump() + " growth " + p["growthLevel"].dump() + " look " +
         p["look"].get<std::string>() + " need " + p["need"].get<std::string>() +
         (p.value("movedByPartner", false) ? " moved-by-partner" : "") +
         (p.value("carried", false) ? " carried" : "");
}

// Gives, for example, "accessory 3 item 40 at 2,7 carried". As with plants, a missing flag counts
// as false.
std::string AccessoryLine(const Json& a) {
  return "accessory " + a["fieldItemID"].dump() + " item " + a["itemSN"].dump() + " at " +
         a["x"].dump() + "," + a["y"].dump() +
         (a.value("movedByPartner", false) ? " moved-by-partner" : "") +
         (a.value("carried", false) ? " carried" : "");
}

const char* NeedName(field::PlantActionState need) {
  switch (need) {
    case field::PlantActionState::Water:
      return "water";
    case field::PlantActionState::Dust:
      return "dust";
    case field::PlantActionState::Fertilize:
      return "fertilize";
    case field::PlantActionState::Null:
      break;
  }
  // Reached for Null and also for a value outside the enum, so a string is returned in either
  // case.
  return "none";
}

const char* ConditionName(field::HarvestCondition condition) {
  switch (condition) {
    case field::HarvestCondition::Harvest:
      return "harvest";
    case field::HarvestCondition::Dead:
      return "dead";
    case field::HarvestCondition::Null:
      break;
  }
  return "none";
}

// A null reference counts as hidden, and so does a node that is active itself but sits under an
// inactive parent.
bool Shown(const engine::Ref<engine::Node>& node) {
  return node && node->activeInHierarchy();
}

// The condition icons shown over the plant: water, dust, fertilizer.
Json Needs(const field::Plant& plant) {
  // The names are matched to conditionIcons by position, so the order must be the same and the
  // plant may have no more than these three icons.
  static const char* const kNames[] = {"water", "dust", "fertilizer"};
  Json needs = Json::array();
  // With the box hidden the list is empty. This is what the screen shows, while "need" in the
  // entry comes from the plant's action state, so the two can differ.
  if (!Shown(plant.conditionBox)) {
    return needs;
  }
  for (std::size_t i = 0; i < plant.conditionIcons.size(); ++i) {
    if (Shown(plant.conditionIcons[i])) {
      needs.push_back(kNames[i]);
    }
  }
  return needs;
}

// The empty string stands for "not being moved", and both callers then leave "movedBy" out. A
// gender other than 1 or 2 still reports a move, as "partner".
std::string CarriedBy(std::uint8_t moving, std::uint8_t gender) {
  if (moving == 0) {
    return "";
  }
  return gender == 1 ? "male" : (gender == 2 ? "female" : "partner");
}

// The carried plant is recognized by address, so `carried` must be the manager's own held plant
// and may be null. Picture and animator may be missing as well and then give empty names.
Json PlantEntry(const field::Plant& plant, const field::Plant* carried) {
  const engine::SpriteRenderer* picture = plant.picture();
  const engine::Animator* animator = plant.animator();
  Json entry = {
      {"flowerID", plant.FlowerID},
      {"seedSN", plant.SeedSN},
      {"x", plant.XPos},
      {"y", plant.YPos},
      {"page", plant.Page},
      {"growthLevel", plant.GrowthLevel()},
      {"growthPoint", plant.GrowthPoint},
      {"water", plant.WaterState()},
      {"clean", plant.CleanState()},
      {"fertilizer", plant.FertilizerState()},
      {"vitamin", plant.Vitamin()},
      {"ring", plant.ringLevel()},
      {"dead", plant.IsPlantDead()},
      {"look", LookName(plant)},
      {"dimmed", plant.isDimmed()},
      {"condition", ConditionName(plant.harvestCondition())},
      {"needs", Needs(plant)},
      {"need", NeedName(plant.plantActionState)},
      {"picture", picture != nullptr && picture->sprite() ? picture->sprite()->name : ""},
      {"animation", animator != nullptr ? animator->currentState() : ""},
      {"busy", plant.isBusy},
  };
  const std::string by = CarriedBy(plant.Moving, plant.MovingGender);
  if (!by.empty()) {
    entry["movedBy"] = by;
  }
  // "movedBy" comes from the plant's Moving data and "movedByPartner" from the effect visible on
  // screen, so either can appear without the other.
  if (Shown(plant.moveEffect)) {
    entry["movedByPartner"] = true;
  }
  if (carried == &plant) {
    entry["carried"] = true;
  }
  return entry;
}

Json AccessoryEntry(const field::Accessories& accessory, const field::Accessories* carried) {
  Json entry = {
      {"fieldItemID", accessory.FieldItemID},
      {"itemSN", accessory.ItemSN},
      {"x", accessory.XPos},
      {"y", accessory.YPos},
      {"page", accessory.Page},
  };
  const std::string by = CarriedBy(accessory.Moving, accessory.MovingGender);
  if (!by.empty()) {
    entry["movedBy"] = by;
  }
  // An accessory has two move effects, and either one being visible is enough.
  if (Shown(accessory.moveEffect) || Shown(accessory.moveEffectSmall)) {
    entry["movedByPartner"] = true;
  }
  if (carried == &accessory) {
    entry["carried"] = true;
  }
  return entry;
}

// Expects the anchor tile, the one whose linkObject is read. An object that is neither plant nor
// accessory is listed by its node name, and a missing one as "?".
std::string TileContent(const field::Tile& anchor) {
  const engine::Node* object = anchor.linkObject.get();
  if (object == nullptr) {
    return "?";
  }
  if (const field::Plant* plant = field::Plant::Of(*object)) {
    return "plant " + std::to_string(plant->FlowerID);
  }
  if (const field::Accessories* accessory = field::Accessories::Of(*object)) {
    return "accessory " + std::to_string(accessory->FieldItemID);
  }
  return object->name();
}

}  // namespace

Json FieldListing(engine::Scene& scene) {
  Json listing = Json::object();
  // "page" and "garden" are present only when the garden screen exists, so a reader must not count
  // on them.
  if (const auto* screen = shell::GardenManager::Instance(scene)) {
    listing["page"] = screen->iGardenPage();
    listing["garden"] =
        screen->gardenMode() == field::GardenMode::SecretGarden ? "secret" : "couple";
  }
  const auto* actions = field::ActionManager::Instance(scene);
  if (actions != nullptr) {
    listing["action"] = field::ActionStateName(actions->actionState);
  }

  Json tiles = Json::array();
  if (const auto* grid = field::CoupleGardenGridManager::Instance(scene)) {
    grid->ForEachTile([&](const field::Tile& tile) {
      // A tile without a link is free and is skipped. The position is the tile's own but the
      // content is its anchor's, so an object linked from four tiles appears four times under the
      // same name.
      if (const field::Tile* anchor = tile.LinkTile()) {
        tiles.push_back({{"x", tile.x}, {"y", tile.y}, {"on", TileContent(*anchor)}});
      }
    });
  }
  listing["tiles"] = std::move(tiles);

  Json plants = Json::array();
  if (const auto* manager = field::PlantManager::Instance(scene)) {
    for (const engine::Ref<field::Plant>& plant : manager->plantList) {
      if (plant) {
        plants.push_back(PlantEntry(*plant, manager->holdingPlant.get()));
      }
    }
    if (manager->holdingPlant) {
      listing["carrying"] = "plant " + std::to_string(manager->holdingPlant->FlowerID);
    }
  }
  listing["plants"] = std::move(plants);

  Json accessories = Json::array();
  if (const auto* manager = field::AccessoriesManager::Instance(scene)) {
    for (const engine::Ref<field::Accessories>& accessory : manager->accessoriesList) {
      if (accessory) {
        accessories.push_back(AccessoryEntry(*accessory, manager->holdingAccessories.get()));
      }
    }
    if (manager->holdingAccessories) {
      // Written after the plants, so if both managers hold something, "carrying" names the
      // accessory.
      listing["carrying"] = "accessory " + std::to_string(manager->holdingAccessories->FieldItemID);
    }
  }
  listing["accessories"] = std::move(accessories);
  Json lines = Json::array();
  // The entries are read back from the listing because the local arrays were moved into it and
  // must not be used any more.
  for (const Json& plant : listing["plants"]) {
    lines.push_back(PlantLine(plant));
  }
  for (const Json& accessory : listing["accessories"]) {
    lines.push_back(AccessoryLine(accessory));
  }
  if (listing.contains("carrying")) {
    lines.push_back("carrying " + listing["carrying"].get<std::string>());
  }
  listing["lines"] = std::move(lines);
  // Takes the listing itself and runs once "lines" is in place, so keep it after the assignment
  // above.
  AddDropListing(scene, listing);
  listing["secret"] = SecretFieldListing(scene);
  return listing;
}

}  // namespace bloomlet::cli
