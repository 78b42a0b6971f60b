#include "data/rating_tables.h"

#include "base/log.h"

namespace bloomlet::data {

std::string RatingSpritePath(const std::string& filename) {
  return "Sprites/Rating/" + filename;
}

std::vector<GardenRating> ParseGardenRatings(const std::vector<CSVRow>& rows,
                                             const TableContext& table,
                                             const IResourceCatalog* resources) {
  std::vector<GardenRating> ratings;
  for (const CSVRow& row : rows) {
    try {
      GardenRating rating;
      rating.gardenpoint = UnsignedField(row, "gardenpoint");
      const std::string filename = TextField(row, "filename");
      if (resources != nullptr) {
        rating.spriteRating = resources->LoadSprite(RatingSpritePath(filename));
        if (!rating.spriteRating) {
          Log::Error("Sprite Not Found (Garden Point: " + std::to_string(rating.gardenpoint) +
                     ", File Name: " + filename + ")");
        }
      }
      ratings.push_back(std::move(rating));
    } catch (const TableError& error) {
      LogTableError(table, error);
      break;
    }
  }
  return ratings;
}

std::vector<CoupleRating> ParseCoupleRatings(const std::vector<CSVRow>& rows,
                                             const TableContext& table,
                                             const IResourceCatalog* resources) {
  std::vector<CoupleRating> ratings;
  for (const CSVRow& row : rows) {
    try {
      CoupleRating rating;
      rating.level = ByteField(row, "level");
      rating.couplepoint = UnsignedField(row, "couplepoint");
      const std::string filename = TextField(row, "filename");
      if (resources != nullptr) {
        rating.spriteRating = resources->LoadSprite(RatingSpritePath(filename));
        if (!rating.spriteRating) {
          Log::Error("Sprite Not Found (Level: " + std::to_string(rating.level) +
                     ", File Name: " + filename + ")");
        }
      }
      ratings.push_back(std::move(rating));
    } catch (const TableError& error) {
      LogTableError(table, error);
      break;
    }
  }
  return ratings;
}

}  // namespace bloomlet::data
