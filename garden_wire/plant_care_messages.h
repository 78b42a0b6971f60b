/*
 * Declares the structs for planting, moving, harvesting, tending, reviving and boosting plants.
 * Requests and answers are separate types that share a kOpcode, and FlowerStateUpdatePush stands
 * alone because the server sends it unasked. Apart from a new seed and the page-wide booster, each
 * message here names its plant by a single byte. Members start at zero, and in an answer those
 * after result count only when the result allows them. The Fields overloads in the .cpp file
 * decide what travels and in what order.
 */
#pragma once

// Plant care: PlantSeed (8), MovePlant (9), HarvestPlant (10), Water (11),
// Fertilize (13), Dust (15), Revival (16), FlowerStateUpdate (26),
// Nutrients (30), UseBoosterGrowth (61) and UseSpecialBooster (111).

#include <cstdint>

#include "garden_wire/garden_codec.h"
#include "garden_wire/garden_opcodes.h"

namespace bloomlet::wire {

// Has no flower ID, as the plant does not exist yet; the answer supplies it.
struct PlantSeedRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::PlantSeed;
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

// The fields take 9 bytes, but aligning dwSeedSN usually makes the struct 12, so its memory is not
// an image of the message.
struct PlantSeedAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::PlantSeed;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

// The page and position are the target; the plant's present place is not sent.
struct MovePlantRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::MovePlant;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

struct MovePlantAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::MovePlant;
  // With 29 (MoveRefused) the carried object goes back to where it was.
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

// dwXPos and dwYPos are the plant's coupon coordinates.
struct HarvestPlantRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::HarvestPlant;
  std::uint8_t byFlowerID = 0;
  // 32 bits wide, unlike the one-byte page of planting and moving, and the same goes for the two
  // coordinates.
  std::uint32_t dwGardenPage = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
  std::uint8_t byHomePremium = 0;
};

// Only names the plant; the items it yields are not part of this answer. A plant still growing
// gives result 26 (NotReady).
struct HarvestPlantAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::HarvestPlant;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
};

// Water (11), Fertilize (13) and Dust (15) ask alike: the plant, its page and
// its coupon coordinates.
template <GardenOpcode Opcode>
struct PlantCareRequest {
  // Taken from the template argument, so WaterRequest has 11, FertilizeRequest 13 and DustRequest
  // 15 with no further code.
  static constexpr GardenOpcode kOpcode = Opcode;
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwGardenPage = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
};
using WaterRequest = PlantCareRequest<GardenOpcode::Water>;
using FertilizeRequest = PlantCareRequest<GardenOpcode::Fertilize>;
using DustRequest = PlantCareRequest<GardenOpcode::Dust>;

// Gives the state after watering along with the growth level, so one answer updates both. A result
// of 48 (NothingToDo) means the care was not needed.
struct WaterAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Water;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byGrowthLevel = 0;
};

struct FertilizeAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Fertilize;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  // The spelling differs from byFertilizeState in the push and the nutrients answer; a search for
  // one will miss the other.
  std::uint8_t byFertlizerState = 0;
  std::uint8_t byGrowthLevel = 0;
};

struct DustAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Dust;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byCleanState = 0;
  std::uint8_t byGrowthLevel = 0;
};

// Carries the plant and no position, unlike the care requests; result 31 (NotDead) belongs to this
// message.
struct RevivalRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Revival;
  std::uint8_t byFlowerID = 0;
};

struct RevivalAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Revival;
  std::uint8_t result = 0;
  std::uint8_t byFlowerIndex = 0;
};

// Has a result byte like the answers although no request precedes it, and its other fields depend
// on that result in the same way.
struct FlowerStateUpdatePush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::FlowerStateUpdate;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byCleanState = 0;
  std::uint8_t byFertilizeState = 0;
  std::uint8_t byVitaminApply = 0;
};

struct NutrientsRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Nutrients;
  std::uint8_t byFlowerID = 0;
};

// Returns the three care states at once, since nutrients touch them together, but no growth level.
// Result 42 (HasNutrients) is the refusal for a plant that already has them.
struct NutrientsAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Nutrients;
  std::uint8_t result = 0;
  std::uint8_t byFlowerIndex = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byCleanState = 0;
  std::uint8_t byFertilizeState = 0;
};

// Boosts a single plant, hence the flower ID; result 56 (FullyGrown) belongs to it.
struct UseBoosterGrowthRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UseBoosterGrowth;
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwItemSN = 0;
};

struct UseBoosterGrowthAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UseBoosterGrowth;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byGrowthLevel = 0;
  std::uint32_t dwItemSN = 0;
};

// Boosts a whole page, so it names a page in place of a plant. The item ID has 16 bits: a value
// above 65535 does not fit, while dwItemSN of the single-plant booster could hold it.
struct UseSpecialBoosterRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UseSpecialBooster;
  std::uint16_t wItemID = 0;
  std::uint8_t byGardenPage = 0;
};

// Members stand in wire order, page before item, the reverse of the request.
struct UseSpecialBoosterAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UseSpecialBooster;
  std::uint8_t result = 0;
  std::uint8_t byGardenPage = 0;
  std::uint16_t wItemID = 0;
};

BLOOMLET_GARDEN_MESSAGE(PlantSeedRequest);
BLOOMLET_GARDEN_MESSAGE(PlantSeedAnswer);
BLOOMLET_GARDEN_MESSAGE(MovePlantRequest);
BLOOMLET_GARDEN_MESSAGE(MovePlantAnswer);
BLOOMLET_GARDEN_MESSAGE(HarvestPlantRequest);
BLOOMLET_GARDEN_MESSAGE(HarvestPlantAnswer);
BLOOMLET_GARDEN_MESSAGE(WaterRequest);
BLOOMLET_GARDEN_MESSAGE(FertilizeRequest);
BLOOMLET_GARDEN_MESSAGE(DustRequest);
BLOOMLET_GARDEN_MESSAGE(WaterAnswer);
BLOOMLET_GARDEN_MESSAGE(FertilizeAnswer);
BLOOMLET_GARDEN_MESSAGE(DustAnswer);
BLOOMLET_GARDEN_MESSAGE(RevivalRequest);
BLOOMLET_GARDEN_MESSAGE(RevivalAnswer);
BLOOMLET_GARDEN_MESSAGE(FlowerStateUpdatePush);
BLOOMLET_GARDEN_MESSAGE(NutrientsRequest);
BLOOMLET_GARDEN_MESSAGE(NutrientsAnswer);
BLOOMLET_GARDEN_MESSAGE(UseBoosterGrowthRequest);
BLOOMLET_GARDEN_MESSAGE(UseBoosterGrowthAnswer);
BLOOMLET_GARDEN_MESSAGE(UseSpecialBoosterRequest);
BLOOMLET_GARDEN_MESSAGE(UseSpecialBoosterAnswer);

}  // namespace bloomlet::wire
