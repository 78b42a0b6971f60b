#pragma once

// What a care action switches on the couple field: while an action is in
// hand bugs can be hit, and coupons are collected by touch only without one.
// Each is provided by its manager in the scene; an absent one is skipped.

namespace bloomlet::field {

class IBugHitting {
 public:
  virtual ~IBugHitting() = default;
  virtual void SetBugHitting(bool on) = 0;
};

class ICouponCollection {
 public:
  virtual ~ICouponCollection() = default;
  virtual void SetCouponCollection(bool on) = 0;
};

}  // namespace bloomlet::field
