#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/resource_catalog.h"
#include "data/sales_type.h"

namespace bloomlet::data {

// The fields every catalogue record has.
struct CatalogueEntry {
  std::string name;      // display name
  std::string fileName;  // base name of its pictures, animations and description
  int32_t SN = 0;
  int32_t den = 0;   // price in Dens
  int32_t cash = 0;  // price in Cash
  int32_t logo = 0;  // badge code
  float salesMultiplier = 0.0F;
};

struct PlantCSVData : CatalogueEntry {
  using SalesType = GoodsSalesType;

  SalesType salesType = SalesType::DENS;
  int32_t width = 0;  // size on the field in tiles
  int32_t height = 0;
  bool purchasable = false;
  AnimationSetRef animator;
  // Dead-plant pictures: five in the couple garden (growth stages 1 to 5),
  // one in the secret garden; a missing picture leaves its slot null.
  std::vector<SpriteRef> flowerDead;
};

struct ItemCSVData : CatalogueEntry {
  using SalesType = ItemSalesType;

  SalesType salesType = SalesType::DENS;
  SpriteRef sprite;
};

struct AccessoriesCSVData : CatalogueEntry {
  using SalesType = GoodsSalesType;

  SalesType salesType = SalesType::DENS;
  int32_t frame = 0;  // non-zero for an animated accessory
  int32_t width = 0;
  int32_t height = 0;
  AnimationSetRef animator;  // animated ones
  SpriteRef sprite;          // still ones
};

struct ManagementCSVData : CatalogueEntry {
  using SalesType = GoodsSalesType;

  SalesType salesType = SalesType::DENS;
  SpriteRef sprite;
};

}  // namespace bloomlet::data
