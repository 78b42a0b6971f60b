#pragma once

// What the field reads from the garden screen controller and asks of it. The
// controller provides it in its scene; without one the field works on the
// couple garden's first page with no window open.

#include <cstdint>

namespace bloomlet::field {

enum class GardenMode { Garden = 0, SecretGarden = 1 };

class IGardenView {
 public:
  virtual ~IGardenView() = default;
  virtual GardenMode gardenMode() const = 0;
  // The couple garden page on screen (0 or 1).
  virtual std::int32_t iGardenPage() const = 0;
  // A garden window is open; the field then ignores the pointer.
  virtual bool IsGardenUI() const = 0;
  virtual bool IsGardenSamePage(std::int32_t page) const = 0;
};

}  // namespace bloomlet::field
