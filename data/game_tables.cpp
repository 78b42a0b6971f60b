/*
 * Fills one GameTables through the caller's text loader. The catalogues come first in a single
 * call; each other table then goes through the same two steps, ReadTable with its tag and path,
 * then its own row loader or parser with the same context. A loader that catches a TableError ends
 * only its own table, so the steps after it still run.
 */
#include "data/game_tables.h"

#include "data/table_paths.h"

namespace bloomlet::data {

GameTables LoadGameTables(const TextLoader& loadText, const IResourceCatalog* resources) {
  GameTables tables;
  tables.catalogues = LoadCatalogues(ShippedCataloguePaths(), loadText, resources);

  const TableContext language{kLanguageDataTag, kLanguageTablePath};
  tables.language.LoadLanguageRows(ReadTable(language, loadText), language);
  const TableContext avatars{kAvatarDataTag, kAvatarTablePath};
  tables.avatars.LoadAvatarRows(ReadTable(avatars, loadText), avatars);
  const TableContext missions{kGardenBankMissionTag, kGardenBankMissionTablePath};
  tables.bankMissions.LoadMissionRows(ReadTable(missions, loadText), missions);
  const TableContext rewards{kGardenBankRewardTag, kGardenBankRewardTablePath};
  tables.bankRewards.LoadRewardRows(ReadTable(rewards, loadText), rewards);
  const TableContext recharge{kGardenRechargeTag, kGardenRechargeTablePath};
  tables.recharge.LoadRechargeRows(ReadTable(recharge, loadText), recharge);
  const TableContext mixing{kSecretMixDataTag, kSecretMixTablePath};
  tables.mixing.LoadMixRows(ReadTable(mixing, loadText), mixing);

  // The rating parsers return new vectors; with null `resources` the entries are still made, but
  // their sprite references stay empty.
  const TableContext gardenRating{kGardenRatingSetupTag, kGardenRatingTablePath};
  tables.ratings.gardenRating =
      ParseGardenRatings(ReadTable(gardenRating, loadText), gardenRating, resources);
  const TableContext coupleRating{kCoupleRatingSetupTag, kCoupleRatingTablePath};
  tables.ratings.coupleRating =
      ParseCoupleRatings(ReadTable(coupleRating, loadText), coupleRating, resources);
  return tables;
}

}  // namespace bloomlet::data
