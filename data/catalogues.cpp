/*
 * Fills the catalogue arrays and answers lookups by SN. LoadCatalogues passes each garden table's
 * path to two loaders, one per garden, and the management path to one, storing each result in its
 * own array. The lookups then scan those arrays in order through one shared search.
 */
#include "data/catalogues.h"

#include "data/catalogue_loader.h"
#include "data/table_paths.h"

namespace bloomlet::data {
namespace {

// A linear search whose argument order sets the precedence: a record in `first` hides one with the
// same SN in `second`. The pointer refers to an element of the caller's vector, so it dangles once
// that vector is reassigned or reallocates.
template <typename Record>
const Record* FindBySN(const std::vector<Record>& first, const std::vector<Record>& second,
                       int SN) {
  for (const std::vector<Record>* records : {&first, &second}) {
    for (const Record& record : *records) {
      if (record.SN == SN) {
        return &record;
      }
    }
  }
  return nullptr;
}

}  // namespace

const PlantCSVData* PlantCatalogue::GetPlantCSVData(int SN) const {
  return FindBySN(sgPlantCSVData, plantCSVData, SN);
}

const ItemCSVData* ItemCatalogue::GetItemCSVData(int SN) const {
  return FindBySN(sgItemCSVData, itemCSVData, SN);
}

const AccessoriesCSVData* AccessoriesCatalogue::GetAccessoriesCSVData(int SN) const {
  return FindBySN(sgAccessoriesCSVData, accessoriesCSVData, SN);
}

const ManagementCSVData* ManagementCatalogue::GetManagementCSVData(int SN) const {
  // The empty second array lets the single management array use the two-array search; no result
  // can point into it.
  static const std::vector<ManagementCSVData> kNone;
  return FindBySN(managementCSVData, kNone, SN);
}

CataloguePaths ShippedCataloguePaths() {
  // The values fill the struct in its declared order. All four are plain character pointers, so a
  // swapped pair would still compile and send a loader to the wrong table.
  return {kPlantTablePath, kItemTablePath, kAccessoriesTablePath, kManagementTablePath};
}

CatalogueSet LoadCatalogues(const CataloguePaths& paths, const TextLoader& loadText,
                            const IResourceCatalog* resources) {
  CatalogueSet set;
  set.plants.plantCSVData = LoadPlantRecords(paths.plants, Garden::Couple, loadText, resources);
  set.plants.sgPlantCSVData = LoadPlantRecords(paths.plants, Garden::Secret, loadText, resources);
  set.items.itemCSVData = LoadItemRecords(paths.items, Garden::Couple, loadText, resources);
  set.items.sgItemCSVData = LoadItemRecords(paths.items, Garden::Secret, loadText, resources);
  set.accessories.accessoriesCSVData =
      LoadAccessoriesRecords(paths.accessories, Garden::Couple, loadText, resources);
  set.accessories.sgAccessoriesCSVData =
      LoadAccessoriesRecords(paths.accessories, Garden::Secret, loadText, resources);
  set.management.managementCSVData = LoadManagementRecords(paths.management, loadText, resources);
  return set;
}

}  // namespace bloomlet::data
