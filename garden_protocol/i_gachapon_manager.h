#pragma once

#include <string>

namespace bloomlet::garden {

// The slot machine screen, as the counters and spin answers reach it. Main
// thread.
class IGachaponManager {
 public:
  virtual ~IGachaponManager() = default;
  // Redraws the spin and recharge counters and the buttons.
  virtual void UpdateGachaCountText() = 0;
  // Back to the machine choice, animations stopped.
  virtual void ResetGachapon() = 0;
  // Hides the machine without telling the server, before a reward shows.
  virtual void SuspendGacha() = 0;
  // This screen asked for a spin's result and has not had it yet: both
  // partners hear each spin's answer.
  virtual bool AwaitsSpinResult() const = 0;
  // Says why a recharge was refused, while the machine is open; false when it
  // is closed (the market's notice says it then).
  virtual bool ShowRechargeRefusal(const std::string& text) = 0;
};

}  // namespace bloomlet::garden
