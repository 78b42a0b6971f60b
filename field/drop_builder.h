#pragma once

// The bugs, coupons and item collection of the couple field in a scene.

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::field {

class BugManager;
class CouponManager;
class CouponMasterAnimator;
class ItemCollectManager;

struct DropParts {
  BugManager* bugs = nullptr;
  CouponManager* coupons = nullptr;
  CouponMasterAnimator* couponMaster = nullptr;
  ItemCollectManager* items = nullptr;
};

// Builds them under `parent`; the bug manager joins the "Bug Manager" node
// of the lanes when there is one.
DropParts BuildDrops(engine::Node& parent);

}  // namespace bloomlet::field
