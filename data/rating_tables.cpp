/*
 * Turns rating rows into vectors of ratings with their pictures. One template holds the loop, the
 * sprite lookup and the error handling, and each public parser passes it a lambda that reads its
 * own columns and returns the label for the log line. Garden and couple ratings differ only in
 * that lambda and the rating type.
 */
#include "data/rating_tables.h"

#include "base/log.h"

namespace bloomlet::data {

std::string RatingSpritePath(const std::string& filename) {
  return "Sprites/Rating/" + filename;
}

namespace {

// `readFields` fills the rating's own columns from the row and returns what
// names it in the missing-sprite line, e.g. "Level: 3".
template <typename Rating, typename ReadFields>
std::vector<Rating> ParseRatings(const std::vector<CSVRow>& rows, const TableContext& table,
                                 const IResourceCatalog* resources, const ReadFields& readFields) {
  std::vector<Rating> ratings;
  for (const CSVRow& row : rows) {
    try {
      Rating rating;
      // Runs before the sprite lookup, which needs the label when the picture is missing.
      const std::string label = readFields(row, rating);
      const std::string filename = TextField(row, "filename");
      if (resources != nullptr) {
        rating.spriteRating = resources->LoadSprite(RatingSpritePath(filename));
        // A missing picture does not reject the row: the rating is still appended with a null
        // sprite, so positions in the vector keep matching the table rows.
        if (!rating.spriteRating) {
          Log::Error("Sprite Not Found (" + label + ", File Name: " + filename + ")");
        }
      }
      ratings.push_back(std::move(rating));
    } catch (const TableError& error) {
      LogTableError(table, error);
      // Leaves only the loop, so the ratings gathered before the bad row are still returned.
      break;
    }
  }
  return ratings;
}

}  // namespace

std::vector<GardenRating> ParseGardenRatings(const std::vector<CSVRow>& rows,
                                             const TableContext& table,
                                             const IResourceCatalog* resources) {
  return ParseRatings<GardenRating>(rows, table, resources,
                                    [](const CSVRow& row, GardenRating& rating) {
                                      rating.gardenpoint = UnsignedField(row, "gardenpoint");
                                      return "Garden Point: " + std::to_string(rating.gardenpoint);
                                    });
}

std::vector<CoupleRating> ParseCoupleRatings(const std::vector<CSVRow>& rows,
                                             const TableContext& table,
                                             const IResourceCatalog* resources) {
  return ParseRatings<CoupleRating>(rows, table, resources,
                                    [](const CSVRow& row, CoupleRating& rating) {
                                      rating.level = ByteField(row, "level");
                                      rating.couplepoint = UnsignedField(row, "couplepoint");
                                      // The level is an 8-bit value; std::to_string promotes it to
                                      // int, so 3 prints as "3" and not as a character.
                                      return "Level: " + std::to_string(rating.level);
                                    });
}

}  // namespace bloomlet::data
