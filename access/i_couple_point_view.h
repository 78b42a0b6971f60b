#pragma once

namespace bloomlet::access {

// The garden controller's display of the couple's points and level. Main
// thread.
class ICouplePointView {
 public:
  virtual ~ICouplePointView() = default;
  virtual void UpdateCouplePoint() = 0;
  virtual void LoadCoupleLevelSprite() = 0;
};

}  // namespace bloomlet::access
