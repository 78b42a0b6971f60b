#pragma once

namespace bloomlet::access {

// The garden controller's way back to the login screen. Main thread.
class ILoginRestorer {
 public:
  virtual ~ILoginRestorer() = default;
  virtual void RestoreLogin() = 0;
};

}  // namespace bloomlet::access
