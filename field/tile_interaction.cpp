/*
 * Routes a tile's four pointer events through Dispatch, which sorts the current action into a
 * handler group and calls that group's entry in a PointerSteps table. Entering and leaving paint
 * or clear highlights, while releasing checks the target and sends the request. State that
 * outlives one event sits in the ActionManager and in the grid's updateCoords; SowClick, Drop and
 * ActionClick take their position from there, not from the tile they receive. A transplant spans
 * several events: PickUp asks for the object, hovering and Drop do nothing until transplantObj is
 * set, and Drop gives the hold back with either a move or a refusal.
 */
#include "field/tile_interaction.h"

#include <string>

#include "access/dz_server_info.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/accessories.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/field_context.h"
#include "field/field_sound.h"
#include "field/footprint.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/i_garden_requests.h"
#include "ui/i_secret_plant.h"

namespace bloomlet::field {

namespace {

using garden::IGardenRequests;

constexpr const char* kMaximumGrowth = "Flower is already at maximum growth!";

enum class Handler { None, Sow, Transplant, Care, Expansion };

// Groups the actions by how the pointer behaves under them; Sow and Settings share a group because
// both place a new footprint. The switch has no default, so a compiler can warn when a new
// ActionState is not listed, and the final return catches a value outside the enumerators.
Handler HandlerOf(ActionState state) {
  switch (state) {
    case ActionState::Sow:
    case ActionState::Settings:
      return Handler::Sow;
    case ActionState::Transplant:
      return Handler::Transplant;
    case ActionState::Harvest:
    case ActionState::Water:
    case ActionState::Fertilize:
    case ActionState::Dust:
    case ActionState::Nutrients:
    case ActionState::Revival:
    case ActionState::Delete:
      return Handler::Care;
    case ActionState::Expansion:
      return Handler::Expansion;
    case ActionState::Null:
    case ActionState::Bug:
      return Handler::None;
  }
  return Handler::None;
}

bool InSecretGarden(engine::Scene& scene) {
  return CurrentGardenMode(scene) == GardenMode::SecretGarden;
}

// Requests carry coordinates as single bytes, so 0 to 255 is the accepted range on both axes:
// (255, 0) passes, (256, 0) and (-1, 0) do not.
bool FitsOnWire(GardenCoords c) {
  return c.x >= 0 && c.x <= 255 && c.y >= 0 && c.y <= 255;
}

// The cast wraps without notice: 256 would become 0 and -1 would become 255. Anchor and expansion
// coordinates therefore have to pass FitsOnWire before they are narrowed here.
std::uint8_t Byte(std::int32_t v) {
  return static_cast<std::uint8_t>(v);
}

// The footprint of the seed or accessory being placed.
TileSize PlacingSize(engine::Scene& scene, const ActionManager& actions) {
  // ActionManager keeps separate ids for accessories and seeds, and the state decides which one is
  // meant. Looking up the wrong id would give the footprint of an unrelated item, or 0 × 0.
  return actions.actionState == ActionState::Settings
             ? Tile::GetAccessoriesTileSize(scene, actions.accessoryId)
             : Tile::GetPlantTileSize(scene, actions.plantSeedId);
}

// The footprint of the object standing on `tile`'s anchor.
TileSize ObjectSize(const engine::Node& object) {
  // A secret plant keeps its component on the first child of the tagged node, so its size is
  // looked up by seedSN through that child. A node with no child, or without the component, yields
  // 0 × 0.
  if (object.CompareTag(Tile::kSecretPlantTag)) {
    const auto* plant =
        object.childCount() > 0 ? object.GetChild(0).GetComponent<ui::ISecretPlant>() : nullptr;
    return plant != nullptr ? Tile::GetPlantTileSize(object.scene(), plant->seedSN()) : TileSize{};
  }
  return Tile::TransplantGetXY(object);
}

// Null when the node has no children or its first child lacks the component; callers test for it
// before use.
ui::ISecretPlant* SecretPlantOf(const engine::Node& object) {
  return object.childCount() > 0 ? object.GetChild(0).GetComponent<ui::ISecretPlant>() : nullptr;
}

// --- Sow and Settings ---

void SowHover(Tile& tile, bool show) {
  // Both the preview and its removal compute the footprint from the current action, so the leave
  // event addresses the same size as the enter event as long as the selected item stays the same.
  const ActionManager* actions = ActionManager::Instance(tile.scene());
  if (actions == nullptr) {
    return;
  }
  const TileSize size = PlacingSize(tile.scene(), *actions);
  tile.SetTileSpriteRange(show, size.x, size.y);
}

// Places the selected seed or accessory at the grid's updateCoords. The checks come first and a
// single failure drops the whole placement; nothing is sent or repainted until the complete
// footprint has been found free.
void SowClick(Tile& tile) {
  engine::Scene& scene = tile.scene();
  ActionManager* actions = ActionManager::Instance(scene);
  GardenGridManager* grid = ActiveGrid(scene);
  if (actions == nullptr || grid == nullptr || !actions->CanAction()) {
    return;
  }
  const bool secret = InSecretGarden(scene);
  const TileSize size = PlacingSize(scene, *actions);
  // An item without a catalogue entry has size 0 × 0. Its footprint would cover no tiles, so the
  // walk below would find nothing blocked and the request would go out.
  if (size == TileSize{}) {
    return;
  }
  // In the secret garden the tile under the pointer must itself be in use and the footprint must
  // pass the mapping check, in addition to the test of the covered tiles below.
  if (secret && (!tile.CheckTileMappingExist(size.x, size.y) || !tile.use)) {
    return;
  }
  const GardenCoords anchor = grid->updateCoords;
  if (!FitsOnWire(anchor)) {
    return;
  }
  const std::uint8_t level = GardenExpandLevel(scene);
  std::vector<Tile*> walked;
  bool free = true;
  // The callback cannot stop the walk, so once a tile is blocked the flag turns the remaining
  // calls into no-ops. The tiles that pass are collected for repainting after the request.
  ForEachFootprintCoords(anchor, size, [&](GardenCoords c) {
    if (!free) {
      return;
    }
    Tile* t = grid->GetTile(c);
    // A tile blocks when it is outside the grid, hidden, already linked to an object, or above the
    // garden's expansion level. At level 2 a tile with expansion 2 is usable and one with
    // expansion 3 is not. The secret garden also demands the use flag.
    if (t == nullptr || t->invisibleGrid || t->LinkTile() != nullptr || t->expansion > level ||
        (secret && !t->use)) {
      free = false;
      return;
    }
    walked.push_back(t);
  });
  if (!free) {
    return;
  }
  const std::uint8_t page = Byte(GardenPageOnScreen(scene));
  if (actions->actionState == ActionState::Settings) {
    // An accessory is sent with a converted row that depends on its height, not with the anchor
    // row. A negative result has no valid byte form, so the placement is dropped.
    const std::int32_t storedY = AccessoryStoredY(anchor.y, size.y);
    if (storedY < 0) {
      return;
    }
    scene.Use<IGardenRequests>([&](IGardenRequests& r) {
      r.SendAddAccessory(actions->accessoryId, Byte(anchor.x), Byte(storedY), page);
    });
  } else if (secret) {
    // Secret garden planting has its own request, which takes no page number. Ordinary planting
    // and accessories name the page on screen.
    scene.Use<IGardenRequests>([&](IGardenRequests& r) {
      r.SendSecretPlantSeed(actions->plantSeedId, Byte(anchor.x), Byte(anchor.y));
    });
  } else {
    scene.Use<IGardenRequests>([&](IGardenRequests& r) {
      r.SendPlantSeed(actions->plantSeedId, Byte(anchor.x), Byte(anchor.y), page);
    });
  }
  for (Tile* t : walked) {
    t->SetSpriteType(secret ? SpriteType::Disabled : SpriteType::Normal);
  }
}

// --- Transplant ---

void PickUp(Tile& tile) {
  engine::Scene& scene = tile.scene();
  ActionManager* actions = ActionManager::Instance(scene);
  if (actions == nullptr || !actions->CanAction()) {
    return;
  }
  // The object hangs on the anchor tile, so the press follows the link and works from a covered
  // tile too. A transplantObj that is already set blocks a second pickup.
  const Tile* anchor = tile.LinkTile();
  if (anchor == nullptr || actions->transplantObj) {
    return;
  }
  const engine::Node* object = anchor->linkObject.get();
  if (object == nullptr) {
    Log::Warning("[" + tile.node().name() + "] Tile Linked without Object");
    return;
  }
  if (object->CompareTag(Tile::kPlantTag)) {
    const Plant* plant = Plant::Of(*object);
    if (plant == nullptr) {
      Log::Warning("[" + tile.node().name() + "] Plant Component");
      return;
    }
    scene.Use<IGardenRequests>([plant](IGardenRequests& r) {
      r.SendUserAction(true, garden::USERACTION_PLANT, plant->FlowerID);
    });
  } else if (object->CompareTag(Tile::kAccessoryTag)) {
    const Accessories* accessory = Accessories::Of(*object);
    if (accessory == nullptr) {
      Log::Warning("[" + tile.node().name() + "] Accessories Component");
      return;
    }
    scene.Use<IGardenRequests>([accessory](IGardenRequests& r) {
      r.SendUserAction(true, garden::USERACTION_ACCESSORY, accessory->FieldItemID);
    });
  } else {
    // Objects with another tag, secret plants among them, cannot be picked up; this return also
    // skips the coordinate update below.
    return;
  }
  tile.UpdateMovingCoords();
}

void TransplantHover(Tile& tile, bool show) {
  const ActionManager* actions = ActionManager::Instance(tile.scene());
  // Needs both a carried object and a pressed mouse button, so moving the pointer across the field
  // without carrying anything paints no footprint.
  if (actions == nullptr || !actions->transplantObj || !actions->isMouseDown) {
    return;
  }
  const TileSize size = Tile::TransplantGetXY(*actions->transplantObj);
  tile.SetTileSpriteRange(show, size.x, size.y);
}

// Ends a transplant with one of two outcomes: the object's new place is sent, or the object is
// restored locally. Both tell the server that the hold is over and then clear the carried state.
// The returns ahead of clearCarried leave transplantObj set.
void Drop(Tile& tile) {
  engine::Scene& scene = tile.scene();
  ActionManager* actions = ActionManager::Instance(scene);
  if (actions == nullptr || !actions->transplantObj || !actions->CanAction()) {
    return;
  }
  engine::Node& object = *actions->transplantObj;
  const TileSize size = Tile::TransplantGetXY(object);
  if (size == TileSize{}) {
    return;
  }
  const GardenGridManager* grid = CoupleGrid(scene);
  if (grid == nullptr) {
    return;
  }
  // The tag is tested before the component is fetched, so at most one of these two pointers is
  // set. The later choices between plant and accessory rely on that.
  const Plant* plant = object.CompareTag(Tile::kPlantTag) ? Plant::Of(object) : nullptr;
  const Accessories* accessory =
      object.CompareTag(Tile::kAccessoryTag) ? Accessories::Of(object) : nullptr;
  // Resets both fields together, since TransplantHover reads them as a pair.
  const auto clearCarried = [actions] {
    actions->transplantObj = nullptr;
    actions->isMouseDown = false;
  };
  if (plant == nullptr && accessory == nullptr) {
    clearCarried();
    return;
  }
  const std::uint8_t kind =
      plant != nullptr ? garden::USERACTION_PLANT : garden::USERACTION_ACCESSORY;
  // Reading the accessory is valid here because the case with both pointers null has already
  // returned.
  const std::uint8_t id = plant != nullptr ? plant->FlowerID : accessory->FieldItemID;
  const GardenCoords anchor = grid->updateCoords;
  const std::uint8_t level = GardenExpandLevel(scene);
  // Starting from the range check sends an anchor that does not fit in bytes down the same refusal
  // path as an occupied tile.
  bool free = FitsOnWire(anchor);
  ForEachFootprintCoords(anchor, size, [&](GardenCoords c) {
    const Tile* t = grid->GetTile(c);
    if (t != nullptr && (t->invisibleGrid || t->LinkTile() != nullptr || t->expansion > level)) {
      free = false;
    }
  });
  // Plants keep the anchor row; accessories use the converted one, which may be negative and then
  // counts as a refusal.
  const std::int32_t storedY = accessory != nullptr ? AccessoryStoredY(anchor.y, size.y) : anchor.y;
  // A refused drop puts the object back through its manager and sends the user action with false,
  // so the server's hold ends although no move was sent.
  if (!free || storedY < 0) {
    if (plant != nullptr) {
      if (auto* plants = PlantManager::Instance(scene)) {
        plants->RestoreHoldingPlant();
      }
    } else if (auto* accessories = AccessoriesManager::Instance(scene)) {
      accessories->RestoreHoldingAccessory();
    }
    scene.Use<IGardenRequests>(
        [kind, id](IGardenRequests& r) { r.SendUserAction(false, kind, id); });
    clearCarried();
    return;
  }
  // The move is sent before the message that ends the hold, so the server sees the new position
  // while the object is still held. The page comes from the object, not from the screen.
  scene.Use<IGardenRequests>([&](IGardenRequests& r) {
    if (plant != nullptr) {
      r.SendMovePlant(id, Byte(anchor.x), Byte(anchor.y), plant->Page);
    } else {
      r.SendMoveAccessory(id, Byte(anchor.x), Byte(storedY), accessory->Page);
    }
    r.SendUserAction(false, kind, id);
  });
  clearCarried();
}

// --- Care actions on objects ---

bool PlantAccepts(const ActionManager& actions, const Plant& plant) {
  // Decides whether the current action suits this plant, both for the hover highlight and for the
  // water, fertilize and dust clicks. Those three need a matching plantActionState and no
  // one-touch run of the same action: a plant waiting for Dust refuses Water. Nutrients need a
  // living plant, Revival a dead one, and Delete does not apply to plants.
  const ActionState state = actions.actionState;
  switch (state) {
    case ActionState::Null:
    case ActionState::Delete:
      return false;
    case ActionState::Water:
      return !actions.IsOneTouchRunning(state) && plant.plantActionState == PlantActionState::Water;
    case ActionState::Fertilize:
      return !actions.IsOneTouchRunning(state) &&
             plant.plantActionState == PlantActionState::Fertilize;
    case ActionState::Dust:
      return !actions.IsOneTouchRunning(state) && plant.plantActionState == PlantActionState::Dust;
    case ActionState::Nutrients:
      return !plant.IsPlantDead();
    case ActionState::Revival:
      return plant.IsPlantDead();
    default:
      return true;
  }
}

bool SecretPlantAccepts(const ActionManager& actions, const ui::ISecretPlant& plant) {
  const ActionState state = actions.actionState;
  switch (state) {
    case ActionState::Revival:
      return plant.IsPlantDead();
    // Water and fertilizer are matched against need(), the secret plant's counterpart of
    // plantActionState, and are likewise refused during a one-touch run.
    case ActionState::Water:
      return !actions.IsOneTouchRunning(state) && plant.need() == ui::ISecretPlant::kNeedWater;
    case ActionState::Fertilize:
      return !actions.IsOneTouchRunning(state) && plant.need() == ui::ISecretPlant::kNeedFertilize;
    default:
      return true;
  }
}

// Highlights the whole footprint of an object when the action can be applied to it. Accessories
// react to Delete alone.
void ActionHover(Tile& tile) {
  const ActionManager* actions = ActionManager::Instance(tile.scene());
  const Tile* anchor = tile.LinkTile();
  const engine::Node* object = anchor != nullptr ? anchor->linkObject.get() : nullptr;
  if (actions == nullptr || object == nullptr) {
    return;
  }
  bool applies = false;
  if (object->CompareTag(Tile::kPlantTag)) {
    const Plant* plant = Plant::Of(*object);
    applies = plant != nullptr && PlantAccepts(*actions, *plant);
  } else if (object->CompareTag(Tile::kSecretPlantTag)) {
    const ui::ISecretPlant* plant = SecretPlantOf(*object);
    applies = plant != nullptr && SecretPlantAccepts(*actions, *plant);
  } else if (object->CompareTag(Tile::kAccessoryTag)) {
    applies = actions->actionState == ActionState::Delete;
  }
  if (applies) {
    const TileSize size = ObjectSize(*object);
    Tile::SetLinkedTileSprite(tile, size.x, size.y, SpriteType::Enabled);
  }
}

// Replaces the hover highlight with the picture that belongs to the action. It does not ask
// whether the action was accepted, so the result depends on the object's tag and the state, not on
// what ActionHover painted.
void ActionLeave(Tile& tile) {
  const ActionManager* actions = ActionManager::Instance(tile.scene());
  const Tile* anchor = tile.LinkTile();
  const engine::Node* object = anchor != nullptr ? anchor->linkObject.get() : nullptr;
  if (actions == nullptr || object == nullptr) {
    return;
  }
  const ActionState state = actions->actionState;
  const TileSize size = ObjectSize(*object);
  if (object->CompareTag(Tile::kPlantTag)) {
    if (state == ActionState::Null || state == ActionState::Delete) {
      return;
    }
    if (state == ActionState::Harvest) {
      Tile::SetLinkedTileSprite(tile, size.x, size.y, SpriteType::Harvest);
    } else {
      Tile::DisableTileArray(tile, size.x, size.y);
    }
  } else if (object->CompareTag(Tile::kAccessoryTag)) {
    if (state == ActionState::Delete) {
      Tile::SetLinkedTileSprite(tile, size.x, size.y, SpriteType::Harvest);
    }
  } else if (object->CompareTag(Tile::kSecretPlantTag)) {
    if (state == ActionState::Null || state == ActionState::Delete) {
      return;
    }
    if (state == ActionState::Harvest) {
      Tile::SetLinkedTileSprite(tile, size.x, size.y, SpriteType::Disabled);
    } else if (state == ActionState::Water || state == ActionState::Fertilize) {
      // While a one-touch run of this action is under way the footprint goes through
      // DisableTileArray; otherwise the tiles show the Disabled picture.
      if (actions->IsOneTouchRunning(state)) {
        Tile::DisableTileArray(tile, size.x, size.y);
      } else {
        Tile::SetLinkedTileSprite(tile, size.x, size.y, SpriteType::Disabled);
      }
    } else {
      Tile::DisableTileArray(tile, size.x, size.y);
    }
  }
}

void ShowMaximumGrowth(engine::Scene& scene) {
  scene.Use<access::IMessageBox>(
      [](access::IMessageBox& box) { box.ShowErrorMessage(kMaximumGrowth, true); });
}

// PlantClick calls this for ids 92 to 95, so from there the default branch handles 95.
void PlayBooster(Plant& plant, std::uint32_t boosterId) {
  switch (boosterId) {
    case 92:
      plant.PlayActionBooster1();
      break;
    case 93:
      plant.PlayActionBooster2();
      break;
    case 94:
      plant.PlayActionBooster3();
      break;
    default:
      plant.PlayActionBooster4();
      break;
  }
}

// Returns 0 when no profile exists. The lock is held until the value has been read, because the
// profile is shared data guarded by Lock().
std::uint8_t HomePremium(engine::Scene& scene) {
  const auto* profile = access::DZServerInfo::Instance(scene);
  if (profile == nullptr) {
    return 0;
  }
  const auto lock = profile->Lock();
  return profile->userInfo.byHomePremium;
}

// Applies the action to an ordinary plant: animation, request, then the tiles. A busy plant
// ignores the click, which keeps repeated clicks from sending the same request again while the
// first is pending.
void PlantClick(const ActionManager& actions, const Tile& target, Plant& plant) {
  engine::Scene& scene = plant.scene();
  if (plant.isBusy) {
    return;
  }
  const TileSize size = Tile::GetPlantTileSize(scene, plant.SeedSN);
  const ActionState state = actions.actionState;
  const auto start = [&plant] { plant.SetBusyState(); };
  switch (state) {
    case ActionState::Harvest:
      start();
      plant.PlayActionHarvest();
      scene.Use<IGardenRequests>([&](IGardenRequests& r) {
        r.SendHarvestPlant(plant.FlowerID, plant.XPos, plant.YPos, HomePremium(scene), plant.Page);
      });
      Tile::SetLinkedTileSprite(target, size.x, size.y, SpriteType::Normal);
      return;
    case ActionState::Water:
    case ActionState::Fertilize:
    case ActionState::Dust:
      // Tested before the busy state is set, so a refused click does not lock the plant. The hover
      // test is repeated because the plant may have changed since the pointer entered.
      if (!PlantAccepts(actions, plant)) {
        return;
      }
      start();
      if (state == ActionState::Water) {
        plant.PlayActionWater(false);
        scene.Use<IGardenRequests>([&](IGardenRequests& r) {
          r.SendWaterFlower(plant.FlowerID, plant.XPos, plant.YPos, plant.Page);
        });
      } else if (state == ActionState::Fertilize) {
        plant.PlayActionFertilize(false);
        scene.Use<IGardenRequests>([&](IGardenRequests& r) {
          r.SendFertilizer(plant.FlowerID, plant.XPos, plant.YPos, plant.Page);
        });
      } else {
        plant.PlayActionDust(false);
        scene.Use<IGardenRequests>([&](IGardenRequests& r) {
          r.SendDust(plant.FlowerID, plant.XPos, plant.YPos, plant.Page);
        });
      }
      Tile::DisableTileArray(target, size.x, size.y);
      return;
    case ActionState::Nutrients: {
      if (plant.IsPlantDead()) {
        return;
      }
      start();
      // Ids 92 to 95 count as boosters and travel with the request; any other id is treated as
      // plain nutrients, whose request names the plant alone.
      const bool booster = actions.boosterId >= 92 && actions.boosterId <= 95;
      if (booster) {
        PlayBooster(plant, actions.boosterId);
      } else {
        plant.PlayActionNutrients();
      }
      // Level 4 still sends the request; from level 5 on the message box appears instead and
      // nothing goes to the server.
      if (plant.GrowthLevel() > 4) {
        ShowMaximumGrowth(scene);
      } else {
        scene.Use<IGardenRequests>([&](IGardenRequests& r) {
          if (booster) {
            r.SendBoostFlower(plant.FlowerID, actions.boosterId);
          } else {
            r.SendNutrients(plant.FlowerID);
          }
        });
      }
      Tile::DisableTileArray(target, size.x, size.y);
      return;
    }
    case ActionState::Revival:
      if (!plant.IsPlantDead()) {
        return;
      }
      start();
      plant.PlayActionRevival();
      scene.Use<IGardenRequests>([&](IGardenRequests& r) { r.SendRevival(plant.FlowerID); });
      Tile::DisableTileArray(target, size.x, size.y);
      return;
    default:
      return;
  }
}

// The secret garden's version of PlantClick. Its requests identify the plant by id and position
// without a page, and it handles harvest, water, fertilizer and revival; other actions fall
// through to the default and do nothing.
void SecretPlantClick(const ActionManager& actions, const Tile& target, ui::ISecretPlant& plant) {
  engine::Scene& scene = target.scene();
  if (plant.isBusy()) {
    return;
  }
  const TileSize size = Tile::GetPlantTileSize(scene, plant.seedSN());
  switch (actions.actionState) {
    case ActionState::Harvest:
      plant.SetBusyState();
      plant.PlayActionHarvest();
      scene.Use<IGardenRequests>([&](IGardenRequests& r) {
        r.SendSecretHarvest(plant.flowerID(), plant.xPos(), plant.yPos());
      });
      Tile::SetLinkedTileSprite(target, size.x, size.y, SpriteType::Disabled);
      return;
    case ActionState::Water:
    case ActionState::Fertilize: {
      if (!SecretPlantAccepts(actions, plant)) {
        return;
      }
      plant.SetBusyState();
      if (actions.actionState == ActionState::Water) {
        plant.PlayActionWater(false);
        scene.Use<IGardenRequests>([&](IGardenRequests& r) {
          r.SendSecretWater(plant.flowerID(), plant.xPos(), plant.yPos());
        });
      } else {
        plant.PlayActionFertilize(false);
        scene.Use<IGardenRequests>([&](IGardenRequests& r) {
          r.SendSecretFertilizer(plant.flowerID(), plant.xPos(), plant.yPos());
        });
      }
      Tile::SetLinkedTileSprite(target, size.x, size.y, SpriteType::Disabled);
      return;
    }
    case ActionState::Revival:
      if (!plant.IsPlantDead()) {
        return;
      }
      plant.SetBusyState();
      plant.PlayActionRevival();
      scene.Use<IGardenRequests>([&](IGardenRequests& r) {
        r.SendSecretRevival(plant.flowerID(), plant.xPos(), plant.yPos());
      });
      Tile::DisableTileArray(target, size.x, size.y);
      return;
    default:
      return;
  }
}

void ActionClick(const Tile& tile) {
  engine::Scene& scene = tile.scene();
  ActionManager* actions = ActionManager::Instance(scene);
  const GardenGridManager* grid = ActiveGrid(scene);
  if (actions == nullptr || grid == nullptr || !actions->CanAction()) {
    return;
  }
  // The target is looked up at updateCoords, so the release can act on a different tile from the
  // one that received the event. The target's link then leads to the anchor that holds the object.
  const Tile* target = grid->GetTile(grid->updateCoords);
  const Tile* anchor = target != nullptr ? target->LinkTile() : nullptr;
  if (anchor == nullptr) {
    return;
  }
  engine::Node* object = anchor->linkObject.get();
  if (object == nullptr) {
    Log::Warning("[" + target->node().name() + "] Tile Linked without Object");
    return;
  }
  if (object->CompareTag(Tile::kPlantTag)) {
    if (Plant* plant = Plant::Of(*object)) {
      PlantClick(*actions, *target, *plant);
    } else {
      Log::Warning("[" + target->node().name() + "] Plant Component");
    }
  } else if (object->CompareTag(Tile::kSecretPlantTag)) {
    if (ui::ISecretPlant* plant = SecretPlantOf(*object)) {
      SecretPlantClick(*actions, *target, *plant);
    } else {
      Log::Warning("[" + target->node().name() + "] Secret Plant Component");
    }
  } else if (object->CompareTag(Tile::kAccessoryTag)) {
    const Accessories* accessory = Accessories::Of(*object);
    if (accessory == nullptr) {
      Log::Warning("[" + target->node().name() + "] Accessory Component");
      return;
    }
    if (actions->actionState != ActionState::Delete) {
      return;
    }
    // Removal sends the request and resets the tile pictures; the accessory node itself is left in
    // place here.
    PlayFieldSound(scene, SoundEffect::RemoveAccessories);
    scene.Use<IGardenRequests>([accessory](IGardenRequests& r) {
      r.SendDeleteAccessory(accessory->FieldItemID, accessory->Page);
    });
    const TileSize size = ObjectSize(*object);
    Tile::SetLinkedTileSprite(*target, size.x, size.y, SpriteType::Normal);
  }
}

// --- Expansion (secret garden) ---

void ExpansionHover(Tile& tile) {
  // Tiles already in use belong to the garden and take no part in expansion. For the others the
  // renderer is switched on before the picture is set, and the position is stored in the secret
  // grid.
  if (tile.use) {
    return;
  }
  tile.SetRendererActive(true, false);
  tile.SetSpriteType(SpriteType::Enabled);
  if (GardenGridManager* grid = SecretGrid(tile.scene())) {
    grid->updateCoords = tile.coords();
  }
}

void ExpansionLeave(Tile& tile) {
  if (tile.use) {
    return;
  }
  // The renderer stays on, so a tile that can still be unlocked remains visible in its Disabled
  // picture after the pointer has left.
  tile.SetRendererActive(true, false);
  tile.SetSpriteType(SpriteType::Disabled);
}

void ExpansionClick(Tile& tile) {
  engine::Scene& scene = tile.scene();
  ActionManager* actions = ActionManager::Instance(scene);
  if (tile.use || actions == nullptr || !actions->CanAction()) {
    return;
  }
  // The server receives a position derived from the tile's coordinates, not the coordinates
  // themselves, so the range check is made on the converted value.
  const GardenCoords position = SecretExpansionPosition(tile.coords());
  if (!FitsOnWire(position)) {
    return;
  }
  scene.Use<IGardenRequests>([position](IGardenRequests& r) {
    r.SendExpandSecretGarden(Byte(position.x), Byte(position.y));
  });
  // Reached only after a request was made; a refused click leaves the expansion action selected.
  actions->ResetActionState();
}

bool Ignored(Tile& tile) {
  return !tile.masterEnable || IsGardenUIOpen(tile.scene());
}

// What one pointer event does under each kind of action.
struct PointerSteps {
  // The four members have the same type and the tables fill them by position, so swapping two
  // entries would compile and silently run the wrong handler. As plain function pointers they
  // accept lambdas only without captures.
  void (*sow)(Tile&);
  void (*transplant)(Tile&);
  void (*care)(Tile&);
  void (*expansion)(Tile&);
};

// False when the field ignores the pointer.
bool Dispatch(Tile& tile, const PointerSteps& steps) {
  if (Ignored(tile)) {
    return false;
  }
  switch (HandlerOf(CurrentAction(tile.scene()))) {
    case Handler::Sow:
      steps.sow(tile);
      break;
    case Handler::Transplant:
      steps.transplant(tile);
      break;
    case Handler::Care:
      steps.care(tile);
      break;
    case Handler::Expansion:
      steps.expansion(tile);
      break;
    // With no matching handler the event still counts as seen: the result is true, and
    // PointerEnter goes on to update the coordinates.
    case Handler::None:
      break;
  }
  return true;
}

void SowShow(Tile& tile) {
  SowHover(tile, true);
}

constexpr PointerSteps kEnter{SowShow, [](Tile& tile) { TransplantHover(tile, true); }, ActionHover,
                              ExpansionHover};
constexpr PointerSteps kLeave{[](Tile& tile) { SowHover(tile, false); },
                              [](Tile& tile) { TransplantHover(tile, false); }, ActionLeave,
                              ExpansionLeave};
// Pressing repeats the enter highlight except under Transplant, where it starts the pickup.
constexpr PointerSteps kPress{SowShow, PickUp, ActionHover, ExpansionHover};
// ActionClick takes a const Tile&, and a pointer to it does not convert to the table's type, hence
// the wrapping lambda.
constexpr PointerSteps kRelease{SowClick, Drop, [](Tile& tile) { ActionClick(tile); },
                                ExpansionClick};

}  // namespace

void TileInteraction::PointerEnter(Tile& tile) {
  // The coordinates are updated after the handler has run, and are left alone when the tile is
  // disabled or a garden UI is open.
  if (Dispatch(tile, kEnter)) {
    tile.UpdateMovingCoords();
  }
}

void TileInteraction::PointerLeave(Tile& tile) {
  Dispatch(tile, kLeave);
}

void TileInteraction::PointerPressed(Tile& tile) {
  Dispatch(tile, kPress);
}

void TileInteraction::PointerReleased(Tile& tile) {
  Dispatch(tile, kRelease);
}

}  // namespace bloomlet::field
