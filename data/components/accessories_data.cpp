/*
 * Supplies the accessory-specific parts of the shared loading routine and drops the loader
 * components once play starts. Each loader parses the rows for its garden, loads their resources
 * and replaces one array of the catalogue on its own scene object. The two write to different
 * arrays, so they may run in either order.
 */
#include "data/components/accessories_data.h"

#include "data/catalogue_loader.h"
#include "data/catalogue_resources.h"
#include "data/components/catalogue_setup.h"

namespace bloomlet::data {

void AccessoriesData::Start() {
  // Removing the loaders loses no records, because the arrays belong to the catalogue component.
  RemoveSetups<AccessoriesDataSetup, SecretAccessoriesDataSetup>(node());
}

void AccessoriesDataSetup::LoadAccessoriesCSVData(const std::string& csvPath) {
  // The lambdas fix the garden, which the shared routine doesn't know. The parse step, the
  // resource step and the target array must all name the same garden.
  RunCatalogueLoader<AccessoriesData>(
      *this, kAccessoriesSetupTag, "AccessoriesData", csvPath, &AccessoriesData::accessoriesCSVData,
      [](const std::vector<CSVRow>& rows, const TableContext& table) {
        return ParseAccessoriesRecords(rows, Garden::Couple, table);
      },
      [](std::vector<AccessoriesCSVData>& records, const IResourceCatalog& resources) {
        LoadAccessoriesResources(records, Garden::Couple, resources);
      });
}

void SecretAccessoriesDataSetup::LoadAccessoriesCSVData(const std::string& csvPath) {
  RunCatalogueLoader<AccessoriesData>(
      *this, kAccessoriesSetupTag, "AccessoriesData", csvPath,
      &AccessoriesData::sgAccessoriesCSVData,
      [](const std::vector<CSVRow>& rows, const TableContext& table) {
        return ParseAccessoriesRecords(rows, Garden::Secret, table);
      },
      [](std::vector<AccessoriesCSVData>& records, const IResourceCatalog& resources) {
        LoadAccessoriesResources(records, Garden::Secret, resources);
      });
}

}  // namespace bloomlet::data
