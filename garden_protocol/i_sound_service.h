#pragma once

namespace bloomlet::garden {

// The sound service's effects; the values are fixed.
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

// The sound service as the garden handlers use it. Main thread.
class ISoundService {
 public:
  virtual ~ISoundService() = default;
  virtual void PlaySound(SoundEffect effect) = 0;
};

}  // namespace bloomlet::garden
