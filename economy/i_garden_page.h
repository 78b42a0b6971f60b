#pragma once

#include <cstdint>

namespace bloomlet::economy {

// What the economy's panels read from the garden controller. Main thread.
class IGardenPage {
 public:
  virtual ~IGardenPage() = default;
  virtual bool IsGardenSamePage(std::int32_t page) const = 0;
};

}  // namespace bloomlet::economy
