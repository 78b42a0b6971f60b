/*
 * Lays out the wire form of the secret garden messages: a Fields function walks the members of its
 * message in wire order. The same function serves both directions, filling the struct through a
 * ReadArchive and sending it through a WriteArchive, so the order of its calls is the format. The
 * macro lines at the end build Read, Write and Encode on top of these functions. Answers and
 * pushes begin with ResultFields, and when it returns false nothing more is walked. A field passed
 * with a nullptr name still takes its place on the wire but is not told to a sink.
 */
#include "garden_wire/secret_garden_messages.h"

#include "garden_wire/entry_fields.h"
#include "garden_wire/wire_archive.h"

namespace bloomlet::wire {

namespace {

// The byType values of SecretCombineAnswer that bring an extra dword with them; with other values
// the message has none.
constexpr std::uint8_t kMixModeBefore = 1;
constexpr std::uint8_t kMixModeAfter = 2;

// The reserved dwords are walked like the first one, so the body is 12 bytes whatever they hold.
template <typename Archive>
void Fields(Archive& ar, LoadSecretGardenRequest& m) {
  ar.DWord("dwWeddingSN", m.dwWeddingSN);
  ar.DWord("reserved1", m.reserved1);
  ar.DWord("reserved2", m.reserved2);
}

// Shared by the herb list of LoadSecretGardenAnswer and the single herb of SecretPlantSeedAnswer,
// so a change here alters both messages. An entry takes 10 bytes: six single bytes and one dword.
template <typename Archive>
void HerbFields(Archive& ar, HerbEntry& e) {
  ar.Byte("byFlowerID", e.byFlowerID);
  ar.DWord("dwSeedSN", e.dwSeedSN);
  ar.Byte("byXPos", e.byXPos);
  ar.Byte("byYPos", e.byYPos);
  ar.Byte("byWaterState", e.byWaterState);
  ar.Byte("byFertilizeState", e.byFertilizeState);
  ar.Byte("byGrowthLevel", e.byGrowthLevel);
}

// Shared by the coupon list of LoadSecretGardenAnswer and by SecretItemDropPush. Here the
// coordinates are dwords, not bytes as in HerbFields.
template <typename Archive>
void SecretCouponFields(Archive& ar, SecretCouponEntry& e) {
  ar.Byte("byCouponID", e.byCouponID);
  ar.DWord("dwXPos", e.dwXPos);
  ar.DWord("dwYPos", e.dwYPos);
}

template <typename Archive>
void Fields(Archive& ar, LoadSecretGardenAnswer& m) {
  // When a read stops here, the other members keep their defaults: a tile block of full size and
  // empty lists.
  if (!ResultFields(ar, m.result)) {
    return;
  }
  ar.DWord("dwSecretFieldId", m.dwSecretFieldId);
  ar.Byte("byMaleUse", m.byMaleUse);
  ar.Byte("byFemaleUse", m.byFemaleUse);
  // No length goes in front of the tiles, so both sides must agree on 80 bytes; writing fails if
  // bySecretTiles has any other size.
  ar.Block("bySecretTiles", m.bySecretTiles, kSecretTileCount);
  // The template argument sets the width of the count on the wire. The template keyword is needed
  // because the type of ar is dependent; without it the < would parse as less-than.
  ar.template List<std::uint32_t>("seeds", m.seeds, BagFields<Archive>);
  ar.template List<std::uint32_t>("items", m.items, BagFields<Archive>);
  // A byte count holds at most 255, so writing 256 herbs fails instead of sending a count of 0.
  ar.template List<std::uint8_t>("herbs", m.herbs, HerbFields<Archive>);
  ar.template List<std::uint8_t>("coupons", m.coupons, SecretCouponFields<Archive>);
}

// The body is empty, but the overload must exist because the macro below calls Fields for this
// message too.
template <typename Archive>
void Fields(Archive&, ExitSecretGardenRequest&) {}

template <typename Archive>
void Fields(Archive& ar, ExitSecretGardenAnswer& m) {
  ResultFields(ar, m.result);
}

template <typename Archive>
void Fields(Archive& ar, AcceptUseSecretGardenRequest& m) {
  ar.Byte("byGender", m.byGender);
}

template <typename Archive>
void Fields(Archive& ar, AcceptUseSecretGardenAnswer& m) {
  if (ResultFields(ar, m.result)) {
    // Holds the byte between the result and the tiles; without it the tile block would be read one
    // byte early.
    ar.Byte(nullptr, m.byUnused);
    ar.Block("bySecretTiles", m.bySecretTiles, kSecretTileCount);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretGardenExpansionRequest& m) {
  ar.DWord("dwItemSN", m.dwItemSN);
  ar.Byte("byXPos", m.byXPos);
  ar.Byte("byYPos", m.byYPos);
}

// The order differs from the request, which puts dwItemSN first; here it comes last.
template <typename Archive>
void Fields(Archive& ar, SecretGardenExpansionAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byXPos", m.byXPos);
    ar.Byte("byYPos", m.byYPos);
    ar.DWord("dwItemSN", m.dwItemSN);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretPlantSeedRequest& m) {
  ar.DWord("dwSeedSN", m.dwSeedSN);
  ar.Byte("byXPos", m.byXPos);
  ar.Byte("byYPos", m.byYPos);
}

template <typename Archive>
void Fields(Archive& ar, SecretPlantSeedAnswer& m) {
  if (ResultFields(ar, m.result)) {
    HerbFields(ar, m.herb);
  }
}

// Opcode is deduced from the argument, so this one overload serves the water, fertilizer, revival
// and harvest requests.
template <typename Archive, GardenOpcode Opcode>
void Fields(Archive& ar, HerbCareRequest<Opcode>& m) {
  ar.Byte("byFlowerID", m.byFlowerID);
  ar.DWord("dwXPos", m.dwXPos);
  ar.DWord("dwYPos", m.dwYPos);
}

template <typename Archive>
void Fields(Archive& ar, SecretWaterAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    ar.Byte("byWaterState", m.byWaterState);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretFlowerStateChangePush& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    ar.Byte("byWaterState", m.byWaterState);
    ar.Byte("byFertilizeState", m.byFertilizeState);
    ar.Byte("byGrowthLevel", m.byGrowthLevel);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretFertilizerAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    ar.Byte("byFertlizerState", m.byFertlizerState);
    // Keeps byGrowthLevel at its offset, four bytes further on than byFertlizerState alone would
    // put it.
    ar.DWord(nullptr, m.dwUnused);
    ar.Byte("byGrowthLevel", m.byGrowthLevel);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretRevivalAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerIndex", m.byFlowerIndex);
    ar.Byte("byGrowthLevel", m.byGrowthLevel);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretHarvestAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
  }
}

// Action is a template parameter because request and answer are unrelated structs that merely have
// the same three member names.
template <typename Archive, typename Action>
void SecretActionFields(Archive& ar, Action& m) {
  ar.Byte("byGender", m.byGender);
  ar.Byte("byShow", m.byShow);
  ar.Byte("byID", m.byID);
}

template <typename Archive>
void Fields(Archive& ar, SecretUserActionRequest& m) {
  SecretActionFields(ar, m);
}

template <typename Archive>
void Fields(Archive& ar, SecretUserActionAnswer& m) {
  if (ResultFields(ar, m.result)) {
    SecretActionFields(ar, m);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretItemDropPush& m) {
  if (ResultFields(ar, m.result)) {
    SecretCouponFields(ar, m.coupon);
  }
}

template <typename Archive>
void Fields(Archive& ar, SecretOpenCouponRequest& m) {
  ar.Byte("byCouponID", m.byCouponID);
  ar.DWord("dwXPos", m.dwXPos);
  ar.DWord("dwYPos", m.dwYPos);
}

template <typename Archive>
void Fields(Archive& ar, SecretOpenCouponAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byMe", m.byMe);
    ar.Byte("byCouponID", m.byCouponID);
    // Eight bytes without a name lie between byCouponID and dwItemID.
    ar.DWord(nullptr, m.dwUnused1);
    ar.DWord(nullptr, m.dwUnused2);
    ar.DWord("dwItemID", m.dwItemID);
  }
}

// Walks three item and count pairs, 24 bytes, for both the combine request and its answer. All
// three pairs are on the wire even when a pair is zero.
template <typename Archive, typename Mix>
void IngredientFields(Archive& ar, Mix& m) {
  ar.DWord("dwItemA", m.dwItemA);
  ar.DWord("dwCountA", m.dwCountA);
  ar.DWord("dwItemB", m.dwItemB);
  ar.DWord("dwCountB", m.dwCountB);
  ar.DWord("dwItemC", m.dwItemC);
  ar.DWord("dwCountC", m.dwCountC);
}

template <typename Archive>
void Fields(Archive& ar, SecretCombineRequest& m) {
  ar.Byte("byOne", m.byOne);
  ar.Byte("byType", m.byType);
  ar.DWord("dwTargetSN", m.dwTargetSN);
  ar.DWord("dwTargetCount", m.dwTargetCount);
  IngredientFields(ar, m);
}

template <typename Archive>
void Fields(Archive& ar, SecretCombineAnswer& m) {
  if (!ResultFields(ar, m.result)) {
    return;
  }
  ar.Byte("byComplete", m.byComplete);
  ar.Byte("byType", m.byType);
  // When reading, byType was filled by the line above, so it must be walked before this test. With
  // byType 1 the dwords run dwModeUnused, itemGained, dwUnused; with 2 they run itemGained,
  // dwModeUnused, dwUnused; with 0 just itemGained, dwUnused.
  if (m.byType == kMixModeBefore) {
    ar.DWord(nullptr, m.dwModeUnused);
  }
  ar.DWord("itemGained", m.itemGained);
  if (m.byType == kMixModeAfter) {
    ar.DWord(nullptr, m.dwModeUnused);
  }
  ar.DWord(nullptr, m.dwUnused);
  ar.DWord("denGained", m.denGained);
  IngredientFields(ar, m);
  ar.DWord("itemGainCount", m.itemGainCount);
}

}  // namespace

// These stand outside the unnamed namespace so that other sources can link to the functions they
// define, while the Fields overloads stay private to this source.
BLOOMLET_GARDEN_MESSAGE_FIELDS(LoadSecretGardenRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(LoadSecretGardenAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ExitSecretGardenRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ExitSecretGardenAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(AcceptUseSecretGardenRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(AcceptUseSecretGardenAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretGardenExpansionRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretGardenExpansionAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretPlantSeedRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretPlantSeedAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretWaterRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretFertilizerRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretRevivalRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretHarvestRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretWaterAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretFlowerStateChangePush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretFertilizerAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretRevivalAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretHarvestAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretUserActionRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretUserActionAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretItemDropPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretOpenCouponRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretOpenCouponAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretCombineRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SecretCombineAnswer)

}  // namespace bloomlet::wire
