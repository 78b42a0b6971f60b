#pragma once

#include "field/master_animator.h"

namespace bloomlet::field {

// The coupons' cycle: every coupon animation restarts its state at this
// animator's normalized time.
class CouponMasterAnimator final
    : public MasterAnimator<CouponMasterAnimator, ui::RefreshItem::coupon> {};

}  // namespace bloomlet::field
