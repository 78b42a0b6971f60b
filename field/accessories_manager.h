/*
 * Declares the manager that holds the accessories on screen and receives the server's answers
 * through garden::IAccessoriesManager. An accessory is either linked to tiles or held, and the
 * private link and unlink pair moves it between the two.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "field/accessories.h"
#include "garden_protocol/i_accessories_manager.h"

namespace bloomlet::field {

// The accessories of the page on screen, made from the accessory records,
// and the server's answers about them. Ids not on screen are left alone.
class AccessoriesManager : public engine::Singleton<AccessoriesManager>,
                           public garden::IAccessoriesManager {
 public:
  // Holds the carried accessory too; picking up does not take it out.
  std::vector<engine::Ref<Accessories>> accessoriesList;
  // The accessory being carried, null when there is none. While set, it occupies no tiles.
  engine::Ref<Accessories> holdingAccessories;
  // Its instances need an Accessories component in a direct child, or AddAccessory destroys them
  // again.
  engine::Prefab accessoryTemplate;

  // "Accessory [ID: 1, Item ID: 311, X: 4, Y: 6]".
  static std::string AccessoryNodeName(std::uint8_t fieldItemID, std::uint32_t itemSN,
                                       std::uint8_t x, std::uint8_t y);

  // Empties the list, lets go of the held accessory and destroys the tagged child nodes.
  void ResetGarden();
  void LoadGardenAccessories(int page);
  void AddAccessory(std::uint8_t byFieldItemID, std::uint32_t dwItemSN, std::uint8_t byXPos,
                    std::uint8_t byYPos, std::uint8_t byMovingGender, std::uint8_t byMoving,
                    std::uint8_t byPage) override;
  void RemoveAccessory(std::uint8_t byFieldItemID) override;
  void MoveAccessory(std::uint8_t byFieldItemID, std::uint8_t byXPos, std::uint8_t byYPos,
                     std::uint8_t page) override;
  void AddHoldingAccessory(std::uint8_t byFieldID) override;
  void RestoreHoldingAccessory() override;
  void ToggleMoveAccessory(bool bIsMoving, std::uint8_t byFieldItemID) override;

  Accessories* FindAccessory(std::uint8_t byFieldItemID) const;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  // False when size, tile or tile renderer is missing; nothing is linked then.
  bool LinkAccessory(Accessories& accessory);
  // Needs the position the accessory was linked with.
  void UnlinkAccessory(Accessories& accessory);
  static engine::Node& NodeOf(const Accessories& accessory);
};

}  // namespace bloomlet::field
