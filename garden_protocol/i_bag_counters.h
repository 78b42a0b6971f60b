#pragma once

namespace bloomlet::garden {

// The garden controller's coupon bag counters per page. Main thread.
class IBagCounters {
 public:
  virtual ~IBagCounters() = default;
  virtual void AmendDenBagCount(int value, int page) = 0;
  virtual void AmendHeartBagCount(int value, int page) = 0;
  virtual void AmendItemBagCount(int value, int page) = 0;
};

}  // namespace bloomlet::garden
