#pragma once

#include <string>

#include "data/catalogues.h"
#include "engine/singleton.h"

namespace bloomlet::data {

// The item catalogue as a scene component. Its loaders sit on the same scene
// object; the scene runs them with the table's path before play, and the
// catalogue removes them when it starts.
class ItemData : public engine::Singleton<ItemData>, public ItemCatalogue {
 public:
  using ItemCSVData = data::ItemCSVData;
  using SalesType = ItemSalesType;

  void Start() override;
};

// Fills `itemCSVData` from the rows of kind "i" and "b".
class ItemDataSetup : public engine::Component {
 public:
  void LoadItemCSVData(const std::string& csvPath);
};

// Fills `sgItemCSVData` from the rows of kind "c".
class SecretItemDataSetup : public engine::Component {
 public:
  void LoadItemCSVData(const std::string& csvPath);
};

}  // namespace bloomlet::data
