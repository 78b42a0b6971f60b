/*
 * Lays out the plant care messages by passing their members to an archive, one Fields overload per
 * message type. The sequence of calls is the sequence of fields, so reordering two lines changes
 * the protocol even though the struct stays the same. Requests list their fields outright; answers
 * and the state push first pass result through ResultFields and go on only if it returns true.
 * MoveFields is the part that the move request and its answer share. The macro lines at the end
 * connect these local overloads to the messages declared in the header.
 */
#include "garden_wire/plant_care_messages.h"

#include "garden_wire/entry_fields.h"
#include "garden_wire/wire_archive.h"

namespace bloomlet::wire {

namespace {

// The fields add up to 4 + 1 + 1 + 1 = 7 bytes.
template <typename Archive>
void Fields(Archive& ar, PlantSeedRequest& m) {
  ar.DWord("dwSeedSN", m.dwSeedSN);
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("byXPos", m.byXPos);
  ar.Byte("byYPos", m.byYPos);
}

template <typename Archive>
void Fields(Archive& ar, PlantSeedAnswer& m) {
  if (ResultFields(ar, m.result)) {
    // The new plant's ID comes first; the fields after it repeat the request in the same order.
    ar.Byte("byFlowerID", m.byFlowerID);
    ar.DWord("dwSeedSN", m.dwSeedSN);
    ar.Byte("byGardenPage", m.byGardenPage);
    ar.Byte("byXPos", m.byXPos);
    ar.Byte("byYPos", m.byYPos);
  }
}

// Works for any type with these four members. A change here alters the request and the answer
// together, which keeps them alike.
template <typename Archive, typename Move>
void MoveFields(Archive& ar, Move& m) {
  ar.Byte("byFlowerID", m.byFlowerID);
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("byXPos", m.byXPos);
  ar.Byte("byYPos", m.byYPos);
}

template <typename Archive>
void Fields(Archive& ar, MovePlantRequest& m) {
  MoveFields(ar, m);
}

template <typename Archive>
void Fields(Archive& ar, MovePlantAnswer& m) {
  // The answer is the result followed by the same four bytes as the request; a refused move ends
  // after the result.
  if (ResultFields(ar, m.result)) {
    MoveFields(ar, m);
  }
}

template <typename Archive>
void Fields(Archive& ar, HarvestPlantRequest& m) {
  ar.Byte("byFlowerID", m.byFlowerID);
  // Page and position are 32-bit here, whereas planting and moving send them as single bytes. The
  // widths must not be evened out: this request has 1 + 4 + 4 + 4 + 1 = 14 bytes of fields.
  ar.DWord("dwGardenPage", m.dwGardenPage);
  ar.DWord("dwXPos", m.dwXPos);
  ar.DWord("dwYPos", m.dwYPos);
  ar.Byte("byHomePremium", m.byHomePremium);
}

template <typename Archive>
void Fields(Archive& ar, HarvestPlantAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
  }
}

// Covers watering, fertilizing and dusting through the deduced opcode. It is the harvest layout
// without the final byHomePremium, so 13 bytes of fields.
template <typename Archive, GardenOpcode Opcode>
void Fields(Archive& ar, PlantCareRequest<Opcode>& m) {
  ar.Byte("byFlowerID", m.byFlowerID);
  ar.DWord("dwGardenPage", m.dwGardenPage);
  ar.DWord("dwXPos", m.dwXPos);
  ar.DWord("dwYPos", m.dwYPos);
}

// This answer and the next two have one shape, plant, state and growth level, but the state member
// is named differently in each, so they do not share a template.
template <typename Archive>
void Fields(Archive& ar, WaterAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    ar.Byte("byWaterState", m.byWaterState);
    ar.Byte("byGrowthLevel", m.byGrowthLevel);
  }
}

template <typename Archive>
void Fields(Archive& ar, FertilizeAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    // The spelling "byFertlizerState" is that of the struct member as well; FlowerStateUpdatePush
    // and NutrientsAnswer use "byFertilizeState".
    ar.Byte("byFertlizerState", m.byFertlizerState);
    ar.Byte("byGrowthLevel", m.byGrowthLevel);
  }
}

template <typename Archive>
void Fields(Archive& ar, DustAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    ar.Byte("byCleanState", m.byCleanState);
    ar.Byte("byGrowthLevel", m.byGrowthLevel);
  }
}

template <typename Archive>
void Fields(Archive& ar, RevivalRequest& m) {
  ar.Byte("byFlowerID", m.byFlowerID);
}

template <typename Archive>
void Fields(Archive& ar, RevivalAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerIndex", m.byFlowerIndex);
  }
}

// Reports the care states in the order water, clean, fertilize, then the vitamin byte. Unlike the
// answers to single care actions it has no growth level.
template <typename Archive>
void Fields(Archive& ar, FlowerStateUpdatePush& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    ar.Byte("byWaterState", m.byWaterState);
    ar.Byte("byCleanState", m.byCleanState);
    ar.Byte("byFertilizeState", m.byFertilizeState);
    ar.Byte("byVitaminApply", m.byVitaminApply);
  }
}

template <typename Archive>
void Fields(Archive& ar, NutrientsRequest& m) {
  ar.Byte("byFlowerID", m.byFlowerID);
}

template <typename Archive>
void Fields(Archive& ar, NutrientsAnswer& m) {
  if (ResultFields(ar, m.result)) {
    // The answer says byFlowerIndex where the request says byFlowerID; the three states follow in
    // the same order as in the state push.
    ar.Byte("byFlowerIndex", m.byFlowerIndex);
    ar.Byte("byWaterState", m.byWaterState);
    ar.Byte("byCleanState", m.byCleanState);
    ar.Byte("byFertilizeState", m.byFertilizeState);
  }
}

template <typename Archive>
void Fields(Archive& ar, UseBoosterGrowthRequest& m) {
  ar.Byte("byFlowerID", m.byFlowerID);
  // The item is 32 bits wide here but only 16 in the page-wide booster below.
  ar.DWord("dwItemSN", m.dwItemSN);
}

template <typename Archive>
void Fields(Archive& ar, UseBoosterGrowthAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFlowerID", m.byFlowerID);
    // The growth level sits between the two fields that repeat the request, so the answer is not
    // simply the request with a result in front.
    ar.Byte("byGrowthLevel", m.byGrowthLevel);
    ar.DWord("dwItemSN", m.dwItemSN);
  }
}

template <typename Archive>
void Fields(Archive& ar, UseSpecialBoosterRequest& m) {
  ar.Word("wItemID", m.wItemID);
  ar.Byte("byGardenPage", m.byGardenPage);
}

template <typename Archive>
void Fields(Archive& ar, UseSpecialBoosterAnswer& m) {
  if (ResultFields(ar, m.result)) {
    // The order is turned round: the request sends item then page, the answer page then item.
    // Either way it is three bytes, so a mix-up would not show in the length, only in wrong
    // values.
    ar.Byte("byGardenPage", m.byGardenPage);
    ar.Word("wItemID", m.wItemID);
  }
}

}  // namespace

// Has one line for each message declared in the header, the three PlantCareRequest aliases
// included. A new message needs its Fields overload above this point.
BLOOMLET_GARDEN_MESSAGE_FIELDS(PlantSeedRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(PlantSeedAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(MovePlantRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(MovePlantAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(HarvestPlantRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(HarvestPlantAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(WaterRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(FertilizeRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(DustRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(WaterAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(FertilizeAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(DustAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(RevivalRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(RevivalAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(FlowerStateUpdatePush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(NutrientsRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(NutrientsAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UseBoosterGrowthRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UseBoosterGrowthAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UseSpecialBoosterRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UseSpecialBoosterAnswer)

}  // namespace bloomlet::wire
