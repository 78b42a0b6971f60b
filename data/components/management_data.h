#pragma once

#include <string>

#include "data/catalogues.h"
#include "engine/singleton.h"

namespace bloomlet::data {

// The management goods catalogue as a scene component. Its loaders sit on the same scene
// object; the scene runs them with the table's path before play, and the
// catalogue removes them when it starts.
class ManagementData : public engine::Singleton<ManagementData>, public ManagementCatalogue {
 public:
  using ManagementCSVData = data::ManagementCSVData;
  using SalesType = GoodsSalesType;

  void Start() override;
};

// Fills `managementCSVData` from the rows of kind "w", "f", "v", "r" and "c" that are not mandrake
// goods.
class ManagementDataSetup : public engine::Component {
 public:
  void LoadManagementCSVData(const std::string& csvPath);
};

}  // namespace bloomlet::data
