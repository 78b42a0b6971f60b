/*
 * Binds the shared catalogue loading routine to plants: each loader turns the table's rows into
 * records for one garden and moves them into that garden's array. Loading has to happen before the
 * catalogue's Start, which destroys the loader components.
 */
#include "data/components/plant_data.h"

#include "data/catalogue_loader.h"
#include "data/catalogue_resources.h"
#include "data/components/catalogue_setup.h"

namespace bloomlet::data {

void PlantData::Start() {
  RemoveSetups<PlantDataSetup, SecretPlantDataSetup>(node());
}

void PlantDataSetup::LoadPlantCSVData(const std::string& csvPath) {
  // The array pointer has the base class PlantCatalogue as its class type, while the component
  // looked up is PlantData; the routine therefore takes the two types separately.
  RunCatalogueLoader<PlantData>(
      *this, kPlantSetupTag, "PlantData", csvPath, &PlantData::plantCSVData,
      [](const std::vector<CSVRow>& rows, const TableContext& table) {
        return ParsePlantRecords(rows, Garden::Couple, table);
      },
      [](std::vector<PlantCSVData>& records, const IResourceCatalog& resources) {
        LoadPlantResources(records, Garden::Couple, resources);
      });
}

void SecretPlantDataSetup::LoadPlantCSVData(const std::string& csvPath) {
  RunCatalogueLoader<PlantData>(
      *this, kPlantSetupTag, "PlantData", csvPath, &PlantData::sgPlantCSVData,
      [](const std::vector<CSVRow>& rows, const TableContext& table) {
        return ParsePlantRecords(rows, Garden::Secret, table);
      },
      [](std::vector<PlantCSVData>& records, const IResourceCatalog& resources) {
        LoadPlantResources(records, Garden::Secret, resources);
      });
}

}  // namespace bloomlet::data
