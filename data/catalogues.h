#pragma once

#include <vector>

#include "data/catalogue_records.h"
#include "data/csv_reader.h"

namespace bloomlet::data {

// The catalogue arrays, public and in table order, and their lookups by SN.
// A lookup returns the first record with the SN, searching the secret-garden
// array before the couple-garden one; null when none matches.
class PlantCatalogue {
 public:
  std::vector<PlantCSVData> plantCSVData;
  std::vector<PlantCSVData> sgPlantCSVData;

  const PlantCSVData* GetPlantCSVData(int SN) const;
};

class ItemCatalogue {
 public:
  std::vector<ItemCSVData> itemCSVData;
  std::vector<ItemCSVData> sgItemCSVData;

  const ItemCSVData* GetItemCSVData(int SN) const;
};

class AccessoriesCatalogue {
 public:
  std::vector<AccessoriesCSVData> accessoriesCSVData;
  std::vector<AccessoriesCSVData> sgAccessoriesCSVData;

  const AccessoriesCSVData* GetAccessoriesCSVData(int SN) const;
};

class ManagementCatalogue {
 public:
  std::vector<ManagementCSVData> managementCSVData;

  const ManagementCSVData* GetManagementCSVData(int SN) const;
};

// The four catalogues read without a scene (the garden server, tools).
struct CatalogueSet {
  PlantCatalogue plants;
  ItemCatalogue items;
  AccessoriesCatalogue accessories;
  ManagementCatalogue management;
};

struct CataloguePaths {
  const char* plants;
  const char* items;
  const char* accessories;
  const char* management;
};

// The shipped tables' paths.
CataloguePaths ShippedCataloguePaths();

// Runs the seven loaders on the tables at `paths`; `resources`, when given,
// supplies the pictures and animation sets.
CatalogueSet LoadCatalogues(const CataloguePaths& paths, const TextLoader& loadText,
                            const IResourceCatalog* resources = nullptr);

}  // namespace bloomlet::data
