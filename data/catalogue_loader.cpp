/*
 * Turns table rows into plant, item, accessory and management records. Each Load function reads a
 * table, hands the rows to its Parse function and then, if a resource catalogue is given, attaches
 * pictures and animations to the finished records. The Parse functions share one row loop and
 * differ in the letters they accept and the fields they fill. Prices are filled before the sales
 * type is worked out, because that step reads them. A table error in a row is caught by the loop,
 * so callers still get the records completed up to then.
 */
#include "data/catalogue_loader.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "data/catalogue_resources.h"
#include "data/catalogue_rules.h"

namespace bloomlet::data {
namespace {

using Letters = std::span<const std::string_view>;

constexpr std::string_view kCouplePlants[] = {"s", "l"};
constexpr std::string_view kSecretPlants[] = {"h"};
constexpr std::string_view kCoupleItems[] = {"i", "b"};
constexpr std::string_view kSecretItems[] = {"c"};
constexpr std::string_view kCoupleAccessories[] = {"a"};
constexpr std::string_view kSecretAccessories[] = {"u", "m"};
// "c" is also the secret-garden item letter, so a letter alone does not tell the kind of record;
// the loader in use decides.
constexpr std::string_view kManagement[] = {"w", "f", "v", "r", "c"};

// The letter arrays differ in length and so in type, hence the two template parameters. Both are
// turned into one span type here, and the spans stay valid because the arrays have static storage.
template <typename Couple, typename Secret>
Letters ForGarden(Garden garden, const Couple& couple, const Secret& secret) {
  return garden == Garden::Couple ? Letters(couple) : Letters(secret);
}

// The text must equal a letter in full: with "s" and "l" accepted, "sl" does not match.
bool HasLetter(const CSVRow& row, Letters letters) {
  const std::string parts = TextField(row, "parts");
  return std::find(letters.begin(), letters.end(), parts) != letters.end();
}

void FillEntry(const CSVRow& row, CatalogueEntry& entry) {
  // Only the display name is uppercased; the file name is left as read because resource paths are
  // built from it.
  entry.name = UppercaseString(TextField(row, "name"));
  entry.fileName = TextField(row, "file name");
  entry.SN = IntField(row, "SN");
  entry.den = IntField(row, "den");
  entry.cash = IntField(row, "cash");
  entry.logo = IntField(row, "new");
  entry.salesMultiplier = FloatField(row, "sale");
}

// Runs `take` on each row after the first that `keep` accepts, in order,
// until a row fails; the failure is logged and ends the array.
template <typename Record, typename Keep, typename Take>
std::vector<Record> ParseRows(const std::vector<CSVRow>& rows, const TableContext& table, Keep keep,
                              Take take) {
  std::vector<Record> records;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The filter runs inside the try as well, because reading its columns can fail. If row 3 of
    // rows 0 to 4 fails, the result holds what rows 1 and 2 gave, and row 4 is not read.
    try {
      if (!keep(rows[i])) {
        continue;
      }
      // A fresh record per row starts from the default values, and one that fails halfway is
      // dropped instead of being added.
      Record record;
      take(rows[i], record);
      records.push_back(std::move(record));
    } catch (const TableError& error) {
      LogTableError(table, error);
      break;
    }
  }
  return records;
}

TableContext Context(const char* tag, const std::string& path) {
  return {tag, path};
}

}  // namespace

std::vector<PlantCSVData> ParsePlantRecords(const std::vector<CSVRow>& rows, Garden garden,
                                            const TableContext& table) {
  return ParseRows<PlantCSVData>(
      rows, table,
      [garden](const CSVRow& row) {
        return HasLetter(row, ForGarden(garden, kCouplePlants, kSecretPlants));
      },
      [garden](const CSVRow& row, PlantCSVData& record) {
        FillEntry(row, record);
        record.width = IntField(row, "width");
        record.height = IntField(row, "height");
        record.salesType = GoodsSalesTypeOf(record.den, record.cash, record.salesType);
        // Couple plants are judged by their `parts` letter, secret plants by the prices FillEntry
        // has just stored.
        record.purchasable = garden == Garden::Couple
                                 ? CouplePlantPurchasable(TextField(row, "parts"))
                                 : SecretPlantPurchasable(record.den, record.cash);
      });
}

std::vector<ItemCSVData> ParseItemRecords(const std::vector<CSVRow>& rows, Garden garden,
                                          const TableContext& table) {
  return ParseRows<ItemCSVData>(
      rows, table,
      [garden](const CSVRow& row) {
        return HasLetter(row, ForGarden(garden, kCoupleItems, kSecretItems));
      },
      [garden](const CSVRow& row, ItemCSVData& record) {
        FillEntry(row, record);
        if (garden == Garden::Couple) {
          // Only couple items read this column, so a secret table can lack it. A number with no
          // matching sales type throws, which ends the array at this row.
          const int64_t column = IntField(row, "sale type");
          if (!ItemSalesTypeFromValue(column, record.salesType)) {
            throw TableError("Invalid Value in Column sale type", row.line());
          }
          record.salesType = CoupleItemSalesTypeOf(record.den, record.cash, record.salesType);
        } else {
          // The last argument is still the default DENS here, since no column has set it.
          record.salesType =
              SecretItemSalesTypeOf(record.SN, record.den, record.cash, record.salesType);
        }
      });
}

std::vector<AccessoriesCSVData> ParseAccessoriesRecords(const std::vector<CSVRow>& rows,
                                                        Garden garden, const TableContext& table) {
  return ParseRows<AccessoriesCSVData>(
      rows, table,
      [garden](const CSVRow& row) {
        return HasLetter(row, ForGarden(garden, kCoupleAccessories, kSecretAccessories));
      },
      [garden](const CSVRow& row, AccessoriesCSVData& record) {
        FillEntry(row, record);
        record.frame = IntField(row, "frame");
        record.width = IntField(row, "width");
        record.height = IntField(row, "height");
        record.salesType =
            garden == Garden::Couple
                ? GoodsSalesTypeOf(record.den, record.cash, record.salesType)
                : SecretAccessorySalesTypeOf(record.den, record.cash, record.salesType);
      });
}

std::vector<ManagementCSVData> ParseManagementRecords(const std::vector<CSVRow>& rows,
                                                      const TableContext& table) {
  return ParseRows<ManagementCSVData>(
      rows, table,
      [](const CSVRow& row) { return HasLetter(row, kManagement) && !BoolField(row, "mandrake"); },
      [](const CSVRow& row, ManagementCSVData& record) {
        FillEntry(row, record);
        record.salesType = GoodsSalesTypeOf(record.den, record.cash, record.salesType);
      });
}

std::vector<PlantCSVData> LoadPlantRecords(const std::string& csvPath, Garden garden,
                                           const TextLoader& loadText,
                                           const IResourceCatalog* resources) {
  const TableContext table = Context(kPlantSetupTag, csvPath);
  std::vector<PlantCSVData> records = ParsePlantRecords(ReadTable(table, loadText), garden, table);
  // Without a catalogue the records come back with `flowerDead` empty, not filled with null slots.
  if (resources != nullptr) {
    LoadPlantResources(records, garden, *resources);
  }
  return records;
}

std::vector<ItemCSVData> LoadItemRecords(const std::string& csvPath, Garden garden,
                                         const TextLoader& loadText,
                                         const IResourceCatalog* resources) {
  const TableContext table = Context(kItemSetupTag, csvPath);
  std::vector<ItemCSVData> records = ParseItemRecords(ReadTable(table, loadText), garden, table);
  if (resources != nullptr) {
    LoadItemResources(records, garden, *resources);
  }
  return records;
}

std::vector<AccessoriesCSVData> LoadAccessoriesRecords(const std::string& csvPath, Garden garden,
                                                       const TextLoader& loadText,
                                                       const IResourceCatalog* resources) {
  const TableContext table = Context(kAccessoriesSetupTag, csvPath);
  std::vector<AccessoriesCSVData> records =
      ParseAccessoriesRecords(ReadTable(table, loadText), garden, table);
  if (resources != nullptr) {
    LoadAccessoriesResources(records, garden, *resources);
  }
  return records;
}

// Takes no garden, since management records have a single set of letters and a single picture
// folder.
std::vector<ManagementCSVData> LoadManagementRecords(const std::string& csvPath,
                                                     const TextLoader& loadText,
                                                     const IResourceCatalog* resources) {
  const TableContext table = Context(kManagementSetupTag, csvPath);
  std::vector<ManagementCSVData> records =
      ParseManagementRecords(ReadTable(table, loadText), table);
  if (resources != nullptr) {
    LoadManagementResources(records, *resources);
  }
  return records;
}

}  // namespace bloomlet::data
