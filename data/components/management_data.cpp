/*
 * Loads the management goods into their single array through the shared catalogue routine, and
 * removes the loader component at start.
 */
#include "data/components/management_data.h"

#include "data/catalogue_loader.h"
#include "data/catalogue_resources.h"
#include "data/components/catalogue_setup.h"

namespace bloomlet::data {

void ManagementData::Start() {
  RemoveSetups<ManagementDataSetup>(node());
}

void ManagementDataSetup::LoadManagementCSVData(const std::string& csvPath) {
  // Management goods have no garden split, so the lambdas only adapt the parse and resource
  // functions to the signatures that the routine calls.
  RunCatalogueLoader<ManagementData>(
      *this, kManagementSetupTag, "ManagementData", csvPath, &ManagementData::managementCSVData,
      [](const std::vector<CSVRow>& rows, const TableContext& table) {
        return ParseManagementRecords(rows, table);
      },
      [](std::vector<ManagementCSVData>& records, const IResourceCatalog& resources) {
        LoadManagementResources(records, resources);
      });
}

}  // namespace bloomlet::data
