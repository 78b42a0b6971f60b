#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/resource_catalog.h"
#include "data/table_rows.h"

namespace bloomlet::data {

struct GardenRating {
  uint32_t gardenpoint = 0;
  SpriteRef spriteRating;
};

struct CoupleRating {
  uint8_t level = 0;
  uint32_t couplepoint = 0;
  SpriteRef spriteRating;
};

inline constexpr char kGardenRatingSetupTag[] = "[Garden Rating Data Setup]";
inline constexpr char kCoupleRatingSetupTag[] = "[Couple Rating Data Setup]";

// The arrays of the rating screen that the rating loaders fill. The rating
// screen derives from this; the loaders find it on their own scene object.
class RatingTables {
 public:
  virtual ~RatingTables() = default;

  std::vector<GardenRating> gardenRating;
  std::vector<CoupleRating> coupleRating;
};

std::string RatingSpritePath(const std::string& filename);

// One rating per row (all rows, in table order; columns gardenpoint and
// filename, or level, couplepoint and filename). With `resources` each
// picture "Sprites/Rating/" + filename is loaded; a missing one logs
// "Sprite Not Found (Garden Point: " + points + ", File Name: " + filename + ")"
// or "Sprite Not Found (Level: " + level + ", File Name: " + filename + ")".
// A bad number is logged and ends the array.
std::vector<GardenRating> ParseGardenRatings(const std::vector<CSVRow>& rows,
                                             const TableContext& table,
                                             const IResourceCatalog* resources);
std::vector<CoupleRating> ParseCoupleRatings(const std::vector<CSVRow>& rows,
                                             const TableContext& table,
                                             const IResourceCatalog* resources);

}  // namespace bloomlet::data
