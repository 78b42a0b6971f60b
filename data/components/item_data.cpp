/*
 * Binds the shared catalogue loading routine to items, with one loader per garden, and removes
 * both loaders when the catalogue starts. An array is replaced only after its records have been
 * parsed and their resources loaded, so an early exit in the routine keeps the previous contents.
 */
#include "data/components/item_data.h"

#include "data/catalogue_loader.h"
#include "data/catalogue_resources.h"
#include "data/components/catalogue_setup.h"

namespace bloomlet::data {

void ItemData::Start() {
  RemoveSetups<ItemDataSetup, SecretItemDataSetup>(node());
}

void ItemDataSetup::LoadItemCSVData(const std::string& csvPath) {
  RunCatalogueLoader<ItemData>(
      *this, kItemSetupTag, "ItemData", csvPath, &ItemData::itemCSVData,
      [](const std::vector<CSVRow>& rows, const TableContext& table) {
        return ParseItemRecords(rows, Garden::Couple, table);
      },
      [](std::vector<ItemCSVData>& records, const IResourceCatalog& resources) {
        LoadItemResources(records, Garden::Couple, resources);
      });
}

void SecretItemDataSetup::LoadItemCSVData(const std::string& csvPath) {
  // Shares its tag and catalogue name with the couple-garden loader, so a log line about a missing
  // catalogue doesn't tell which of the two ran.
  RunCatalogueLoader<ItemData>(
      *this, kItemSetupTag, "ItemData", csvPath, &ItemData::sgItemCSVData,
      [](const std::vector<CSVRow>& rows, const TableContext& table) {
        return ParseItemRecords(rows, Garden::Secret, table);
      },
      [](std::vector<ItemCSVData>& records, const IResourceCatalog& resources) {
        LoadItemResources(records, Garden::Secret, resources);
      });
}

}  // namespace bloomlet::data
