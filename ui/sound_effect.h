#pragma once

namespace bloomlet::ui {

enum class SoundEffect {
  RemoveAccessories = 0,
  BugHammering = 1,
  Dust = 2,
  Fertilizer = 3,
  FlowerChange = 4,
  GardenError = 5,
  Harvest = 6,
  Plant = 7,
  Nutrient = 8,
  Water = 9,
};

}  // namespace bloomlet::ui
