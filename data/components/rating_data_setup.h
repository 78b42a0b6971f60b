#pragma once

#include <string>

#include "data/rating_tables.h"
#include "engine/component.h"

namespace bloomlet::data {

// The rating loaders. Each sits on the rating screen's scene object (which
// derives from RatingTables); the scene runs it with the ladder's table path
// before play. Every row of the table is a rung.
class GardenRatingDataSetup : public engine::Component {
 public:
  // Fills the rating screen's `gardenRating`.
  void LoadGardenRatingCSVData(const std::string& csvPath);
};

class CoupleRatingDataSetup : public engine::Component {
 public:
  // Fills the rating screen's `coupleRating`.
  void LoadCoupleRatingCSVData(const std::string& csvPath);
};

}  // namespace bloomlet::data
