#pragma once

#include <string>

#include "data/catalogues.h"
#include "engine/singleton.h"

namespace bloomlet::data {

// The plant catalogue as a scene component. Its loaders sit on the same scene
// object; the scene runs them with the table's path before play, and the
// catalogue removes them when it starts.
class PlantData : public engine::Singleton<PlantData>, public PlantCatalogue {
 public:
  using PlantCSVData = data::PlantCSVData;
  using SalesType = GoodsSalesType;

  void Start() override;
};

// Fills `plantCSVData` from the rows of kind "s" and "l".
class PlantDataSetup : public engine::Component {
 public:
  void LoadPlantCSVData(const std::string& csvPath);
};

// Fills `sgPlantCSVData` from the rows of kind "h".
class SecretPlantDataSetup : public engine::Component {
 public:
  void LoadPlantCSVData(const std::string& csvPath);
};

}  // namespace bloomlet::data
