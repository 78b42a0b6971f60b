/*
 * Builds the node tree that holds the game's tables and fills the catalogues while building. Each
 * catalogue component is added to its node first, then the loaders that read a table file by path.
 * The auxiliary tables are only added as components, with no load call here. Everything hangs
 * below one root, which is returned to the caller.
 */
#include "scene/game_data.h"

#include "data/components/accessories_data.h"
#include "data/components/auxiliary_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "data/components/plant_data.h"
#include "data/components/rating_data_setup.h"
#include "data/table_paths.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::scene {

// Takes no DeferAwake batch of its own, unlike the screen builders, because the loaders below are
// called right after they are added and count on a catalogue that is already awake. A caller
// should therefore not hold a batch around this call.
engine::Node& BuildGameData(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  engine::Node& root = scene.CreateNode("GameData", &parent);

  // The catalogues wake first; their loaders fill them at once and leave
  // when the catalogue starts.
  engine::Node& plants = scene.CreateNode("PlantData", &root);
  plants.AddComponent<data::PlantData>();
  plants.AddComponent<data::PlantDataSetup>().LoadPlantCSVData(data::kPlantTablePath);
  // Both plant loaders read the same table path, one after the other; items and accessories below
  // follow the same pattern. Management has a single loader.
  plants.AddComponent<data::SecretPlantDataSetup>().LoadPlantCSVData(data::kPlantTablePath);

  engine::Node& items = scene.CreateNode("ItemData", &root);
  items.AddComponent<data::ItemData>();
  items.AddComponent<data::ItemDataSetup>().LoadItemCSVData(data::kItemTablePath);
  items.AddComponent<data::SecretItemDataSetup>().LoadItemCSVData(data::kItemTablePath);

  engine::Node& accessories = scene.CreateNode("AccessoriesData", &root);
  accessories.AddComponent<data::AccessoriesData>();
  accessories.AddComponent<data::AccessoriesDataSetup>().LoadAccessoriesCSVData(
      data::kAccessoriesTablePath);
  accessories.AddComponent<data::SecretAccessoriesDataSetup>().LoadAccessoriesCSVData(
      data::kAccessoriesTablePath);

  engine::Node& management = scene.CreateNode("ManagementData", &root);
  management.AddComponent<data::ManagementData>();
  management.AddComponent<data::ManagementDataSetup>().LoadManagementCSVData(
      data::kManagementTablePath);

  engine::Node& tables = scene.CreateNode("AuxiliaryTables", &root);
  tables.AddComponent<data::LanguageData>();
  tables.AddComponent<data::AvatarData>();
  tables.AddComponent<data::GardenBankMissionData>();
  tables.AddComponent<data::GardenBankRewardData>();
  tables.AddComponent<data::GardenRechargeData>();
  tables.AddComponent<data::SecretMixData>();

  engine::Node& ratings = scene.CreateNode("Ratings", &root);
  // Added ahead of the two rating loaders on the same node, in the same holder-first order as the
  // catalogues.
  ratings.AddComponent<RatingLadders>();
  ratings.AddComponent<data::GardenRatingDataSetup>().LoadGardenRatingCSVData(
      data::kGardenRatingTablePath);
  ratings.AddComponent<data::CoupleRatingDataSetup>().LoadCoupleRatingCSVData(
      data::kCoupleRatingTablePath);
  return root;
}

}  // namespace bloomlet::scene
