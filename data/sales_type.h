#pragma once

namespace bloomlet::data {

// Sales types of the plant, accessory and management catalogues.
enum class GoodsSalesType : int { DENS = 0, CASH = 3, HIDDEN = 8 };

// Sales types of the item catalogue.
enum class ItemSalesType : int {
  DENS = 0,
  DAYS30CASH = 2,
  CASH = 3,
  DURATIONALCASH = 7,
  HIDDEN = 8
};

// Which garden a catalogue array serves.
enum class Garden { Couple, Secret };

}  // namespace bloomlet::data
