/*
 * Defines the one interface through which field code asks the garden server for something. The
 * methods return nothing, so a caller learns of a refusal or a result by some other route. The
 * requests form two families: the couple garden ones, several of which carry a page, and those for
 * the secret garden, which never do. FieldRequests picks the implementation for a scene, so
 * callers depend on this interface alone.
 */
#pragma once

// The garden server requests the field sends. The field reaches them through
// FieldRequests(scene): the scene's provider of IFieldRequests when there is
// one, else the garden server client's request operations.

#include <cstdint>

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::field {

class IFieldRequests {
 public:
  virtual ~IFieldRequests() = default;
  // Positions here are bytes while GardenCoords holds signed 32-bit values, so a coordinate must
  // lie in 0 to 255 before it is passed. An implicit conversion keeps just the low byte: -1 would
  // arrive as 255.
  virtual void SendPlantSeed(std::uint32_t seedSN, std::uint8_t xPos, std::uint8_t yPos,
                             std::uint8_t page) = 0;
  virtual void SendMovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                             std::uint8_t page) = 0;
  virtual void SendHarvestPlant(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                                std::uint8_t byHomePremium, std::uint8_t page) = 0;
  virtual void SendWaterFlower(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                               std::uint8_t page) = 0;
  virtual void SendFertilizer(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                              std::uint8_t page) = 0;
  virtual void SendDust(std::uint8_t byIndex, std::uint32_t iXPos, std::uint32_t iYPos,
                        std::uint8_t page) = 0;
  virtual void SendRevival(std::uint8_t byIndex) = 0;
  virtual void SendNutrients(std::uint8_t byFlowerID) = 0;
  virtual void SendBoostFlower(std::uint8_t byFlowerID, std::uint32_t itemSN) = 0;
  virtual void SendAddAccessory(std::uint32_t itemSN, std::uint8_t xPos, std::uint8_t yPos,
                                std::uint8_t page) = 0;
  virtual void SendMoveAccessory(std::uint8_t byFieldID, std::uint8_t xPos, std::uint8_t yPos,
                                 std::uint8_t page) = 0;
  virtual void SendDeleteAccessory(std::uint8_t byFieldID, std::uint8_t page) = 0;
  virtual void SendUserAction(bool show, std::uint8_t action, std::uint8_t id) = 0;
  virtual void SendCancelIcon() = 0;
  virtual void SendSecretUserAction(bool show, std::uint8_t id) = 0;
  virtual void SendSecretCancelIcon() = 0;
  virtual void SendSecretPlantSeed(std::uint32_t seedSN, std::uint8_t byXPos,
                                   std::uint8_t byYPos) = 0;
  virtual void SendSecretWater(std::uint8_t byIndex, std::uint32_t dwXPos,
                               std::uint32_t dwYPos) = 0;
  virtual void SendSecretFertilizer(std::uint8_t byIndex, std::uint32_t dwXPos,
                                    std::uint32_t dwYPos) = 0;
  // Takes the position as well as the index, unlike SendRevival, so the two are not
  // interchangeable.
  virtual void SendSecretRevival(std::uint8_t byIndex, std::uint32_t xPos, std::uint32_t yPos) = 0;
  virtual void SendSecretHarvest(std::uint8_t byIndex, std::uint32_t dwXPos,
                                 std::uint32_t dwYPos) = 0;
  virtual void SendExpandSecretGarden(std::uint8_t byXPos, std::uint8_t byYPos) = 0;
};

// Returns a reference, so callers send without a null check.
IFieldRequests& FieldRequests(engine::Scene& scene);

}  // namespace bloomlet::field
