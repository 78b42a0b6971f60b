#pragma once

// The game's tables as scene objects, loaded from the shipped tables when
// built. Node names:
//
//   GameData
//     PlantData               PlantData (+ its loaders until it starts)
//     ItemData                ItemData
//     AccessoriesData         AccessoriesData
//     ManagementData          ManagementData
//     AuxiliaryTables         LanguageData, AvatarData, GardenBankMissionData,
//                             GardenBankRewardData, GardenRechargeData,
//                             SecretMixData
//     Ratings                 RatingLadders (the rating ladders)

#include "data/rating_tables.h"
#include "engine/component.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::scene {

// Holds the rating ladders until the rating screen exists.
class RatingLadders final : public engine::Component, public data::RatingTables {};

engine::Node& BuildGameData(engine::Node& parent);

}  // namespace bloomlet::scene
