#pragma once

#include <string>
#include <vector>

#include "data/catalogue_records.h"

namespace bloomlet::data {

// Resource paths of the catalogue records.
std::string PlantAnimatorPath(Garden garden, const std::string& fileName);
// The dead-plant pictures: five for the couple garden, one for the secret garden.
std::vector<std::string> PlantDeadSpritePaths(Garden garden, const std::string& fileName);
std::string ItemSpritePath(Garden garden, const std::string& fileName);
std::string AccessoriesAnimatorPath(const std::string& fileName);
std::string AccessoriesSpritePath(Garden garden, const std::string& fileName);
std::string ManagementSpritePath(const std::string& fileName);

// Load each record's pictures and animation sets; every one missing is logged
// as an error and leaves its slot empty.
void LoadPlantResources(std::vector<PlantCSVData>& records, Garden garden,
                        const IResourceCatalog& resources);
void LoadItemResources(std::vector<ItemCSVData>& records, Garden garden,
                       const IResourceCatalog& resources);
void LoadAccessoriesResources(std::vector<AccessoriesCSVData>& records, Garden garden,
                              const IResourceCatalog& resources);
void LoadManagementResources(std::vector<ManagementCSVData>& records,
                             const IResourceCatalog& resources);

}  // namespace bloomlet::data
