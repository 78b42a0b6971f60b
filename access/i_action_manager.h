#pragma once

namespace bloomlet::access {

// The care action controller. Main thread.
class IActionManager {
 public:
  virtual ~IActionManager() = default;
  // Ends the care action in hand, telling the server.
  virtual void ResetActionState() = 0;
  virtual void EnableOneTouch(bool enable) = 0;
};

}  // namespace bloomlet::access
