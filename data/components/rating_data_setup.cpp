/*
 * Fills the two rating ladders of the RatingTables component that shares the loader's scene
 * object. Both loaders go through one template and differ in the log tag, the target ladder and
 * the parse function. A ladder is replaced as a whole, and only when the table yields rows.
 */
#include "data/components/rating_data_setup.h"

#include "base/log.h"
#include "data/components/scene_resource_catalog.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::data {
namespace {

template <typename Rating, typename Parse>
void LoadLadder(const engine::Component& setup, const char* tag, const std::string& csvPath,
                std::vector<Rating> RatingTables::*ladder, Parse parse) {
  RatingTables* screen = setup.node().GetComponent<RatingTables>();
  // Checked before reading the table, since without the component there is nowhere to store a
  // ladder.
  if (screen == nullptr) {
    Log::Error(std::string(tag) + " Unable to Get Component <RatingManager>!");
    return;
  }
  const SceneResourceCatalog resources(setup.scene().resources());
  const TableContext table{tag, csvPath};
  const std::vector<CSVRow> rows = ReadTable(table, resources.Text());
  if (rows.empty()) {
    return;
  }
  // The parser receives the resources directly, so there is no separate picture-loading step as
  // there is for the catalogues.
  screen->*ladder = parse(rows, table, &resources);
}

}  // namespace

void GardenRatingDataSetup::LoadGardenRatingCSVData(const std::string& csvPath) {
  LoadLadder(*this, kGardenRatingSetupTag, csvPath, &RatingTables::gardenRating,
             ParseGardenRatings);
}

void CoupleRatingDataSetup::LoadCoupleRatingCSVData(const std::string& csvPath) {
  LoadLadder(*this, kCoupleRatingSetupTag, csvPath, &RatingTables::coupleRating,
             ParseCoupleRatings);
}

}  // namespace bloomlet::data
