#pragma once

#include <string>
#include <vector>

#include "data/catalogue_records.h"
#include "data/csv_reader.h"
#include "data/table_rows.h"

namespace bloomlet::data {

// Log tags of the loaders (the secret-garden loaders share them).
inline constexpr char kPlantSetupTag[] = "[Plant Data Setup]";
inline constexpr char kItemSetupTag[] = "[Item Data Setup]";
inline constexpr char kAccessoriesSetupTag[] = "[Accessories Data Setup]";
inline constexpr char kManagementSetupTag[] = "[Management Data Setup]";

// Turning table rows into catalogue records. The first row (a second heading
// line) is skipped; of the rest, the rows whose `parts` is one of the
// loader's letters become records in table order, with their sales type (and,
// for plants, `purchasable`) set. A row with a missing column or a value that
// is not a number where one is expected is logged and ends the array there.
//
//   plants       couple "s" "l"            secret "h"
//   items        couple "i" "b"            secret "c"
//   accessories  couple "a"                secret "u" "m"
//   management   "w" "f" "v" "r" "c" with column `mandrake` false
std::vector<PlantCSVData> ParsePlantRecords(const std::vector<CSVRow>& rows, Garden garden,
                                            const TableContext& table);
std::vector<ItemCSVData> ParseItemRecords(const std::vector<CSVRow>& rows, Garden garden,
                                          const TableContext& table);
std::vector<AccessoriesCSVData> ParseAccessoriesRecords(const std::vector<CSVRow>& rows,
                                                        Garden garden, const TableContext& table);
std::vector<ManagementCSVData> ParseManagementRecords(const std::vector<CSVRow>& rows,
                                                      const TableContext& table);

// Whole loaders without a scene: read `csvPath` through `loadText` (an empty
// table is logged and gives no records), parse, and when `resources` is given
// load each record's pictures and animations, logging each one missing.
std::vector<PlantCSVData> LoadPlantRecords(const std::string& csvPath, Garden garden,
                                           const TextLoader& loadText,
                                           const IResourceCatalog* resources);
std::vector<ItemCSVData> LoadItemRecords(const std::string& csvPath, Garden garden,
                                         const TextLoader& loadText,
                                         const IResourceCatalog* resources);
std::vector<AccessoriesCSVData> LoadAccessoriesRecords(const std::string& csvPath, Garden garden,
                                                       const TextLoader& loadText,
                                                       const IResourceCatalog* resources);
std::vector<ManagementCSVData> LoadManagementRecords(const std::string& csvPath,
                                                     const TextLoader& loadText,
                                                     const IResourceCatalog* resources);

}  // namespace bloomlet::data
