#pragma once

namespace bloomlet::garden {

// The slot machine screen, as the counters answer reaches it. Main thread.
class IGachaponManager {
 public:
  virtual ~IGachaponManager() = default;
  // Redraws the spin and recharge counters and the buttons.
  virtual void UpdateGachaCountText() = 0;
};

}  // namespace bloomlet::garden
