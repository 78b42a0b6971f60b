/*
 * Keeps the accessory nodes of the garden page on screen in step with the server's records and
 * answers. LoadGardenAccessories clears the page and runs AddAccessory for its records; later
 * calls find an accessory by its field id in accessoriesList. A standing accessory is linked to
 * the tiles of its footprint, while the one in holdingAccessories is not, so picking up, moving,
 * restoring and removing have to link or unlink to match. ActionManager::transplantObj points at
 * the carried node: it is set on pick-up and cleared on restore or removal.
 */
#include "field/accessories_manager.h"

#include <algorithm>

#include "base/log.h"
#include "data/components/accessories_data.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/action_manager.h"
#include "field/field_context.h"
#include "field/field_links.h"
#include "field/footprint.h"
#include "field/garden_grid_manager.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::field {

namespace {
constexpr const char* kNoTemplate = "[Accessories Manager] Accessory Prefab is not setup!";
}

std::string AccessoriesManager::AccessoryNodeName(std::uint8_t fieldItemID, std::uint32_t itemSN,
                                                  std::uint8_t x, std::uint8_t y) {
  return "Accessory [ID: " + std::to_string(fieldItemID) + ", Item ID: " + std::to_string(itemSN) +
         ", X: " + std::to_string(x) + ", Y: " + std::to_string(y) + "]";
}

// The component sits in a child, so its parent is the node that carries the name and tag. The
// accessory must have a parent, as one found by Accessories::Of does.
engine::Node& AccessoriesManager::NodeOf(const Accessories& accessory) {
  return *accessory.node().parent();
}

void AccessoriesManager::OnAwake() {
  ProvideLink<garden::IAccessoriesManager>(scene(), this);
}

void AccessoriesManager::OnDestroyed() {
  // Takes back what OnAwake provided, so that the link does not outlast this object.
  WithdrawLink<garden::IAccessoriesManager>(scene(), this);
}

void AccessoriesManager::Start() {
  ResetGarden();
}

// Passes over entries whose accessory is gone. If two share an id, the one added first is
// returned.
Accessories* AccessoriesManager::FindAccessory(std::uint8_t byFieldItemID) const {
  for (const auto& accessory : accessoriesList) {
    if (accessory && accessory->FieldItemID == byFieldItemID) {
      return accessory.get();
    }
  }
  return nullptr;
}

void AccessoriesManager::ResetGarden() {
  accessoriesList.clear();
  holdingAccessories = nullptr;
  // Goes by tag and not by accessoriesList, so tagged child nodes that never entered the list are
  // destroyed as well.
  for (engine::Node* child : node().children()) {
    if (child->CompareTag(Tile::kAccessoryTag)) {
      scene().Destroy(*child);
    }
  }
}

void AccessoriesManager::LoadGardenAccessories(int page) {
  // Checked before the reset, so a missing template leaves the present accessories standing. A
  // missing server manager is noticed after it and leaves the page empty.
  if (!accessoryTemplate) {
    Log::Warning(kNoTemplate);
    return;
  }
  ResetGarden();
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return;
  }
  // A copy, so the loop stays valid even if the server's list changes while accessories are being
  // added.
  const std::vector<garden::GardenAccessoryInfo> records = garden->myAccessoriesData;
  for (const auto& a : records) {
    if (a.byGardenPage == page) {
      // The gender goes before the moving byte. Both have the same type, so swapping them would
      // still compile.
      AddAccessory(a.byFieldItemID, a.dwItemSN, a.byXPos, a.byYPos, a.byMovingGender, a.byMoving,
                   a.byGardenPage);
    }
  }
}

// Builds the node from the template, fills in the component and links it to the tiles. A node that
// fails on the way is destroyed again, so what enters accessoriesList has been linked.
void AccessoriesManager::AddAccessory(std::uint8_t byFieldItemID, std::uint32_t dwItemSN,
                                      std::uint8_t byXPos, std::uint8_t byYPos,
                                      std::uint8_t byMovingGender, std::uint8_t byMoving,
                                      std::uint8_t byPage) {
  if (!IsPageOnScreen(scene(), byPage)) {
    return;
  }
  if (!accessoryTemplate) {
    Log::Warning(kNoTemplate);
    return;
  }
  engine::Node& accessoryNode = accessoryTemplate.Instantiate(node());
  accessoryNode.SetName(AccessoryNodeName(byFieldItemID, dwItemSN, byXPos, byYPos));
  accessoryNode.SetTag(Tile::kAccessoryTag);
  Accessories* accessory = Accessories::Of(accessoryNode);
  if (accessory == nullptr) {
    Log::Warning("[Accessory] Accessories Component is not setup in Plant Prefab!");
    scene().Destroy(accessoryNode);
    return;
  }
  // Has to come before CheckAccessoriesAnimation, which looks up the catalogue by ItemSN.
  accessory->ItemSN = dwItemSN;
  accessory->CheckAccessoriesAnimation();
  accessory->FieldItemID = byFieldItemID;
  accessory->XPos = byXPos;
  accessory->MovingGender = byMovingGender;
  accessory->Moving = byMoving;
  accessory->Page = byPage;
  accessory->YPos = byYPos;
  // Reads ItemSN, XPos and YPos, so those must be filled in by now.
  if (!LinkAccessory(*accessory)) {
    scene().Destroy(accessoryNode);
    return;
  }
  accessoriesList.emplace_back(accessory);
}

// Ties the accessory's node to the tiles it covers, starting from the tile at XPos and the anchor
// row worked out from YPos and the height. The failure checks all come before LinkFootprint, so a
// false result means that no tile was changed.
bool AccessoriesManager::LinkAccessory(Accessories& accessory) {
  const TileSize size = Tile::GetAccessoriesTileSize(scene(), accessory.ItemSN);
  // An all-default size stands for an item without catalogue data; there is no footprint to link
  // then.
  if (size == TileSize{}) {
    Log::Warning("[Accessory] Accessories CSV Data is not setup in Accessory Data!");
    return false;
  }
  GardenGridManager* grid = CoupleGrid(scene());
  Tile* anchor = grid != nullptr
                     ? grid->GetTile({accessory.XPos, AccessoryAnchorY(accessory.YPos, size.y)})
                     : nullptr;
  if (anchor == nullptr) {
    Log::Warning("[Accessory] Unable to locate Tile");
    return false;
  }
  if (anchor->node().GetComponent<engine::SpriteRenderer>() == nullptr) {
    Log::Warning("[Accessory] Unable to Get Tile Sprite Renderer Component!");
    return false;
  }
  LinkFootprint(*grid, *anchor, size, NodeOf(accessory));
  const ActionState action = CurrentAction(scene());
  // PrepareField marks the grid once, when the action starts. An accessory linked during
  // Transplant or Delete therefore has its tiles marked here, passing over coordinates that have
  // no tile.
  if (action == ActionState::Transplant || action == ActionState::Delete) {
    ForEachFootprintCoords(anchor->coords(), size, [&](GardenCoords c) {
      if (Tile* tile = grid->GetTile(c)) {
        tile->SetSpriteType(SpriteType::Harvest);
      }
    });
  }
  return true;
}

// Finds the tiles from the stored XPos and YPos, so it must run before those change; afterwards it
// would look at the new place and leave the old tiles linked.
void AccessoriesManager::UnlinkAccessory(Accessories& accessory) {
  const TileSize size = Tile::GetAccessoriesTileSize(scene(), accessory.ItemSN);
  if (size == TileSize{}) {
    Log::Warning("[Accessory] Accessories CSV Data is not setup in Accessory Data!");
    return;
  }
  GardenGridManager* grid = CoupleGrid(scene());
  Tile* anchor = grid != nullptr
                     ? grid->GetTile({accessory.XPos, AccessoryAnchorY(accessory.YPos, size.y)})
                     : nullptr;
  if (anchor == nullptr) {
    Log::Warning("[Remove Accessory] Unable to locate Tile");
    return;
  }
  UnlinkFootprint(*grid, *anchor, size, NodeOf(accessory));
}

void AccessoriesManager::RemoveAccessory(std::uint8_t byFieldItemID) {
  Accessories* accessory = FindAccessory(byFieldItemID);
  if (accessory == nullptr) {
    return;
  }
  engine::Node& accessoryNode = NodeOf(*accessory);
  // A held accessory was unlinked when it was picked up, so there are just references to drop.
  // Clearing transplantObj keeps ActionManager::Update from dragging a node that is about to be
  // destroyed.
  if (holdingAccessories.get() == accessory) {
    holdingAccessories = nullptr;
    if (auto* actions = ActionManager::Instance(scene());
        actions != nullptr && actions->transplantObj.get() == &accessoryNode) {
      actions->transplantObj = nullptr;
    }
  } else {
    UnlinkAccessory(*accessory);
  }
  // The list entry goes first, while the pointer it is compared with still refers to a living
  // component.
  std::erase_if(accessoriesList,
                [accessory](const engine::Ref<Accessories>& a) { return a.get() == accessory; });
  scene().Destroy(accessoryNode);
}

// Takes the accessory off its old tiles, stores the new position and links it there. A carried one
// has no old tiles to leave, so for it this call ends the holding instead.
void AccessoriesManager::MoveAccessory(std::uint8_t byFieldItemID, std::uint8_t byXPos,
                                       std::uint8_t byYPos, std::uint8_t page) {
  if (!IsPageOnScreen(scene(), page)) {
    return;
  }
  Accessories* accessory = FindAccessory(byFieldItemID);
  if (accessory == nullptr) {
    return;
  }
  if (holdingAccessories.get() == accessory) {
    holdingAccessories = nullptr;
  } else {
    UnlinkAccessory(*accessory);
  }
  // From X 4, Y 6 to X 5, Y 6, the unlinking above still saw 4 and the linking below sees 5.
  accessory->XPos = byXPos;
  accessory->YPos = byYPos;
  LinkAccessory(*accessory);
  NodeOf(*accessory)
      .SetName(AccessoryNodeName(accessory->FieldItemID, accessory->ItemSN, byXPos, byYPos));
}

void AccessoriesManager::AddHoldingAccessory(std::uint8_t byFieldID) {
  Accessories* accessory = FindAccessory(byFieldID);
  // A repeated answer for the accessory already held stops here; going on would unlink its old
  // place a second time, though something else may stand there by then.
  if (accessory == nullptr || holdingAccessories.get() == accessory) {
    return;
  }
  UnlinkAccessory(*accessory);
  holdingAccessories = accessory;
  if (auto* actions = ActionManager::Instance(scene())) {
    actions->transplantObj = &NodeOf(*accessory);
    // Marks the pointer as down, so that ActionManager::Update puts the accessory back on the
    // first frame without a press.
    actions->isMouseDown = true;
  }
  if (GardenGridManager* grid = CoupleGrid(scene())) {
    grid->SetDefaultTileActive(true);
    // Shows the footprint at once on the tile last pointed at, without waiting for the pointer to
    // move.
    if (Tile* under = grid->GetTile(grid->updateCoords)) {
      const TileSize size = Tile::GetAccessoriesTileSize(scene(), accessory->ItemSN);
      under->SetTileSpriteRange(true, size.x, size.y);
    }
  }
}

// Puts the carried accessory back where it stood: XPos and YPos are not changed by picking it up,
// so linking again finds the old tiles. Does nothing when none is held.
void AccessoriesManager::RestoreHoldingAccessory() {
  Accessories* accessory = holdingAccessories.get();
  if (accessory == nullptr) {
    return;
  }
  holdingAccessories = nullptr;
  if (auto* actions = ActionManager::Instance(scene());
      actions != nullptr && actions->transplantObj.get() == &NodeOf(*accessory)) {
    actions->transplantObj = nullptr;
    actions->isMouseDown = false;
  }
  LinkAccessory(*accessory);
}

void AccessoriesManager::ToggleMoveAccessory(bool bIsMoving, std::uint8_t byFieldItemID) {
  if (Accessories* accessory = FindAccessory(byFieldItemID)) {
    accessory->ToggleMoveEffect(bIsMoving);
  }
}

}  // namespace bloomlet::field
