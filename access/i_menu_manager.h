#pragma once

namespace bloomlet::access {

// The garden's side menu. Main thread.
class IMenuManager {
 public:
  virtual ~IMenuManager() = default;
  virtual void CloseMenu() = 0;
};

}  // namespace bloomlet::access
