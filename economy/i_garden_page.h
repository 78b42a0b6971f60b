#pragma once

#include <cstdint>

namespace bloomlet::economy {

// What the economy's panels read from the garden controller. Main thread.
class IGardenPage {
 public:
  virtual ~IGardenPage() = default;
  virtual bool IsGardenSamePage(std::int32_t page) const = 0;
  // The couple garden page on screen (0 or 1).
  virtual std::int32_t iGardenPage() const = 0;
  // The secret garden is on screen (the garden mode).
  virtual bool IsSecretGarden() const = 0;
  // The time of the last throttled request (purchases, coupons,
  // collections), seconds since 1970-01-01 UTC, and its stamp.
  virtual std::int64_t unixNow() const = 0;
  virtual void SetUnixNow(std::int64_t seconds) = 0;
};

}  // namespace bloomlet::economy
