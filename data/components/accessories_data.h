#pragma once

#include <string>

#include "data/catalogues.h"
#include "engine/singleton.h"

namespace bloomlet::data {

// The accessory catalogue as a scene component. Its loaders sit on the same scene
// object; the scene runs them with the table's path before play, and the
// catalogue removes them when it starts.
class AccessoriesData : public engine::Singleton<AccessoriesData>, public AccessoriesCatalogue {
 public:
  using AccessoriesCSVData = data::AccessoriesCSVData;
  using SalesType = GoodsSalesType;

  void Start() override;
};

// Fills `accessoriesCSVData` from the rows of kind "a".
class AccessoriesDataSetup : public engine::Component {
 public:
  void LoadAccessoriesCSVData(const std::string& csvPath);
};

// Fills `sgAccessoriesCSVData` from the rows of kind "u" and "m".
class SecretAccessoriesDataSetup : public engine::Component {
 public:
  void LoadAccessoriesCSVData(const std::string& csvPath);
};

}  // namespace bloomlet::data
