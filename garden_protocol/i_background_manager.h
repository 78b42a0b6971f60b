#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The garden's background picture. Main thread.
class IBackgroundManager {
 public:
  virtual ~IBackgroundManager() = default;
  virtual void ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) = 0;
};

}  // namespace bloomlet::garden
