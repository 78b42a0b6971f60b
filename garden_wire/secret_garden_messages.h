/*
 * Declares the secret garden messages as plain structs with zero defaults, each tied to its opcode
 * through kOpcode. A request and its answer share one opcode, so the opcode alone does not tell
 * which struct a body fits. The order of members does not set the wire order; the Fields functions
 * in the matching source do, and a new member stays off the wire until it is added there. A
 * default-constructed message already has the right tile block size, so it can be written as it
 * is.
 */
#pragma once

// The secret garden: LoadSecretGarden (44), ExitSecretGarden (46),
// AcceptUseSecretGarden (47), SecretGardenExpansion (48), SecretPlantSeed
// (50), SecretWater (51), SecretFlowerStateChange (53), SecretFertilizer
// (54), SecretRevival (55), SecretHarvest (56), SecretUserAction (57),
// SecretItemDrop (58), SecretOpenCoupon (59) and SecretCombine (60).

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "garden_wire/entry_messages.h"
#include "garden_wire/garden_codec.h"
#include "garden_wire/garden_opcodes.h"

namespace bloomlet::wire {

// Number of bytes in the tile block of both the load and the accept answer. It is part of the wire
// format, since no length is sent with the block.
inline constexpr std::size_t kSecretTileCount = 80;

struct LoadSecretGardenRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::LoadSecretGarden;
  std::uint32_t dwWeddingSN = 0;
  // Sent and read like dwWeddingSN, and told to a sink under their own names.
  std::uint32_t reserved1 = 0;
  std::uint32_t reserved2 = 0;
};

// One planted herb as it travels in the load and plant answers. Its position is a byte pair, while
// HerbCareRequest carries dword coordinates.
struct HerbEntry {
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byFertilizeState = 0;
  std::uint8_t byGrowthLevel = 0;
  // Compares all members, so two herbs differ as soon as one state byte does.
  bool operator==(const HerbEntry&) const = default;
};

// A coupon lying in the garden, used both in the list a load answer brings and alone in
// SecretItemDropPush.
struct SecretCouponEntry {
  std::uint8_t byCouponID = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
  bool operator==(const SecretCouponEntry&) const = default;
};

// The whole state of the garden in one message. Its lists are replaced as a whole by a successful
// Read, never appended to.
struct LoadSecretGardenAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::LoadSecretGarden;
  std::uint8_t result = 0;
  std::uint32_t dwSecretFieldId = 0;
  std::uint8_t byMaleUse = 0;
  std::uint8_t byFemaleUse = 0;
  // Starts at full size because WriteArchive refuses a block that does not have exactly this many
  // bytes. Code that assigns new tiles must keep the size.
  Bytes bySecretTiles = Bytes(kSecretTileCount);
  std::vector<BagEntry> seeds{};             // dword count
  std::vector<BagEntry> items{};             // dword count
  std::vector<HerbEntry> herbs{};            // byte count
  std::vector<SecretCouponEntry> coupons{};  // byte count
};

// Has no body fields; the opcode is the whole request.
struct ExitSecretGardenRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ExitSecretGarden;
};

struct ExitSecretGardenAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ExitSecretGarden;
  std::uint8_t result = 0;
};

struct AcceptUseSecretGardenRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::AcceptUseSecretGarden;
  std::uint8_t byGender = 0;
};

// Brings the tile block again, but no seeds, items, herbs or coupons.
struct AcceptUseSecretGardenAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::AcceptUseSecretGarden;
  std::uint8_t result = 0;
  // Has a place on the wire before the tiles, so it must stay although its value is ignored by the
  // sink.
  std::uint8_t byUnused = 0;
  Bytes bySecretTiles = Bytes(kSecretTileCount);
};

// dwItemSN is the expansion ticket, 99.
struct SecretGardenExpansionRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretGardenExpansion;
  std::uint32_t dwItemSN = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

// Repeats the three values of the request behind the result, with the position before dwItemSN.
struct SecretGardenExpansionAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretGardenExpansion;
  std::uint8_t result = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
  std::uint32_t dwItemSN = 0;
};

struct SecretPlantSeedRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretPlantSeed;
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

struct SecretPlantSeedAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretPlantSeed;
  std::uint8_t result = 0;
  // Goes on the wire in the same layout as an entry of LoadSecretGardenAnswer's herbs, without a
  // count in front.
  HerbEntry herb{};
};

// SecretWater (51), SecretFertilizer (54), SecretRevival (55) and
// SecretHarvest (56) ask alike: the herb and two coordinates (its tile, or
// for a harvest its secret coupon coordinates).
template <GardenOpcode Opcode>
struct HerbCareRequest {
  // The template argument is what makes the four aliases below distinct types, each with its own
  // Read, Write and Encode, though their members are the same.
  static constexpr GardenOpcode kOpcode = Opcode;
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
};
using SecretWaterRequest = HerbCareRequest<GardenOpcode::SecretWater>;
using SecretFertilizerRequest = HerbCareRequest<GardenOpcode::SecretFertilizer>;
using SecretRevivalRequest = HerbCareRequest<GardenOpcode::SecretRevival>;
using SecretHarvestRequest = HerbCareRequest<GardenOpcode::SecretHarvest>;

// Brings the water state alone; SecretFlowerStateChangePush is the message that carries all three
// states of a herb.
struct SecretWaterAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretWater;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byWaterState = 0;
};

// Has no request struct to go with it, yet it starts with a result like the answers do, and its
// other fields are walked only if ResultFields allows it.
struct SecretFlowerStateChangePush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretFlowerStateChange;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byFertilizeState = 0;
  std::uint8_t byGrowthLevel = 0;
};

struct SecretFertilizerAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretFertilizer;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
  std::uint8_t byFertlizerState = 0;
  // Sits on the wire between the two state bytes; left at its default it is written as 0.
  std::uint32_t dwUnused = 0;
  std::uint8_t byGrowthLevel = 0;
};

// Names its herb byFlowerIndex where the other herb answers have byFlowerID, and that is also the
// name a sink is told.
struct SecretRevivalAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretRevival;
  std::uint8_t result = 0;
  std::uint8_t byFlowerIndex = 0;
  std::uint8_t byGrowthLevel = 0;
};

struct SecretHarvestAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretHarvest;
  std::uint8_t result = 0;
  std::uint8_t byFlowerID = 0;
};

struct SecretUserActionRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretUserAction;
  std::uint8_t byGender = 0;
  // Takes kSecretActionShow (1) or kSecretActionHide (0) from user_action.h. The hide value of the
  // plain UserAction is 2, so the two sets of constants must not be mixed.
  std::uint8_t byShow = 0;
  std::uint8_t byID = 0;
};

// The member names must match those of the request, because SecretActionFields walks both structs
// by name.
struct SecretUserActionAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretUserAction;
  std::uint8_t result = 0;
  std::uint8_t byGender = 0;
  std::uint8_t byShow = 0;
  std::uint8_t byID = 0;
};

// Announces a single coupon, laid out like one entry of the load answer's coupons.
struct SecretItemDropPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretItemDrop;
  std::uint8_t result = 0;
  SecretCouponEntry coupon{};
};

// Carries the same three values as a SecretCouponEntry, in the same order, but as members of its
// own; a change to the entry does not reach this request.
struct SecretOpenCouponRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretOpenCoupon;
  std::uint8_t byCouponID = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
};

struct SecretOpenCouponAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretOpenCoupon;
  std::uint8_t result = 0;
  std::uint8_t byMe = 0;
  std::uint8_t byCouponID = 0;
  // Both are read and written to keep dwItemID at its place, but no sink hears of them.
  std::uint32_t dwUnused1 = 0;
  std::uint32_t dwUnused2 = 0;
  std::uint32_t dwItemID = 0;
};

// byOne is always 1.
struct SecretCombineRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretCombine;
  // The default supplies the 1, so code that fills in a request can leave this member alone.
  std::uint8_t byOne = 1;
  std::uint8_t byType = 0;
  std::uint32_t dwTargetSN = 0;
  std::uint32_t dwTargetCount = 0;
  // IngredientFields reaches these six members by name here and in SecretCombineAnswer, so they
  // must be renamed in both structs together.
  std::uint32_t dwItemA = 0;
  std::uint32_t dwCountA = 0;
  std::uint32_t dwItemB = 0;
  std::uint32_t dwCountB = 0;
  std::uint32_t dwItemC = 0;
  std::uint32_t dwCountC = 0;
};

// Mode 1 puts an unused dword before itemGained, mode 2 one after it.
struct SecretCombineAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SecretCombine;
  std::uint8_t result = 0;
  std::uint8_t byComplete = 0;
  // Decides the layout as well as describing the mix: it must be set before writing, or the extra
  // dword is left out.
  std::uint8_t byType = 0;
  // One member serves both positions, since a message has at most one of them. For a byType other
  // than 1 or 2 it is not on the wire and reads back as 0.
  std::uint32_t dwModeUnused = 0;
  std::uint32_t itemGained = 0;
  // Unlike dwModeUnused this one is present in every mode, just before denGained.
  std::uint32_t dwUnused = 0;
  std::uint32_t denGained = 0;
  std::uint32_t dwItemA = 0;
  std::uint32_t dwCountA = 0;
  std::uint32_t dwItemB = 0;
  std::uint32_t dwCountB = 0;
  std::uint32_t dwItemC = 0;
  std::uint32_t dwCountC = 0;
  std::uint32_t itemGainCount = 0;
};

// Each message named here needs its BLOOMLET_GARDEN_MESSAGE_FIELDS line in the source, which
// defines its functions.
BLOOMLET_GARDEN_MESSAGE(LoadSecretGardenRequest);
BLOOMLET_GARDEN_MESSAGE(LoadSecretGardenAnswer);
BLOOMLET_GARDEN_MESSAGE(ExitSecretGardenRequest);
BLOOMLET_GARDEN_MESSAGE(ExitSecretGardenAnswer);
BLOOMLET_GARDEN_MESSAGE(AcceptUseSecretGardenRequest);
BLOOMLET_GARDEN_MESSAGE(AcceptUseSecretGardenAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretGardenExpansionRequest);
BLOOMLET_GARDEN_MESSAGE(SecretGardenExpansionAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretPlantSeedRequest);
BLOOMLET_GARDEN_MESSAGE(SecretPlantSeedAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretWaterRequest);
BLOOMLET_GARDEN_MESSAGE(SecretFertilizerRequest);
BLOOMLET_GARDEN_MESSAGE(SecretRevivalRequest);
BLOOMLET_GARDEN_MESSAGE(SecretHarvestRequest);
BLOOMLET_GARDEN_MESSAGE(SecretWaterAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretFlowerStateChangePush);
BLOOMLET_GARDEN_MESSAGE(SecretFertilizerAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretRevivalAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretHarvestAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretUserActionRequest);
BLOOMLET_GARDEN_MESSAGE(SecretUserActionAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretItemDropPush);
BLOOMLET_GARDEN_MESSAGE(SecretOpenCouponRequest);
BLOOMLET_GARDEN_MESSAGE(SecretOpenCouponAnswer);
BLOOMLET_GARDEN_MESSAGE(SecretCombineRequest);
BLOOMLET_GARDEN_MESSAGE(SecretCombineAnswer);

}  // namespace bloomlet::wire
