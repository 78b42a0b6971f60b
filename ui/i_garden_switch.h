#pragma once

namespace bloomlet::ui {

// The garden controller's switch back to the couple garden. Main thread.
class IGardenSwitch {
 public:
  virtual ~IGardenSwitch() = default;
  virtual void EnterCoupleGarden() = 0;
};

}  // namespace bloomlet::ui
