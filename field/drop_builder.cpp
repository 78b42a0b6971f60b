/*
 * Assembles the bugs, coupons and item collection of the field in code. The Make functions return
 * prefabs whose builder lambdas attach the components and wire their pointers to each other.
 * BuildDrops creates the manager nodes, hands each manager its template and pictures, and returns
 * plain pointers to them in DropParts. The scene is the only shared state: it supplies the
 * resources, creates the nodes and is searched for an existing lanes node.
 */
#include "field/drop_builder.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/box_hit_area.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "field/action_effect.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/coupon_master_animator.h"
#include "field/item_collect_manager.h"
#include "field/worm_location.h"
#include "ui/animator_refresh.h"

namespace bloomlet::field {

namespace {

constexpr engine::Vec2 kBugHitSize{0.6F, 0.6F};
constexpr engine::Vec2 kCouponHitSize{0.3F, 0.3F};
constexpr int kBugSortOrder = 8;

engine::Node& Child(engine::Node& parent, const std::string& name, bool active = true) {
  engine::Node& child = parent.scene().CreateNode(name, &parent);
  child.SetActive(active);
  return child;
}

// The sprites are loaded once and captured by value, because the lambda outlives this function and
// its locals.
engine::Prefab MakeBugTemplate(engine::Resources& resources) {
  const auto sprite = resources.LoadSprite("Sprites/Field/bug");
  const auto burst = resources.LoadSprite("Sprites/Field/bug_hit");
  return engine::Prefab("Bug", [sprite, burst](engine::Node& root) {
    Bug& bug = root.AddComponent<Bug>();
    bug.picture = &root.AddComponent<engine::SpriteRenderer>(sprite, kBugSortOrder);
    bug.animator = &root.AddComponent<engine::Animator>();
    bug.hitArea = &root.AddComponent<engine::BoxHitArea>(kBugHitSize);
    // Starts inactive, so the burst stays hidden until something activates the node through
    // hitEffect.
    engine::Node& effect = Child(root, "Hit Effect", false);
    // One above the bug's own order, 9 against 8, so the burst draws over the bug.
    effect.AddComponent<engine::SpriteRenderer>(burst, kBugSortOrder + 1);
    effect.AddComponent<ActionEffect>().useOverrideTime = true;
    bug.hitEffect = &effect;
  });
}

engine::Prefab MakeCouponTemplate() {
  return engine::Prefab("Coupon", [](engine::Node& root) {
    Coupon& coupon = root.AddComponent<Coupon>();
    // No sprite yet: AddCoupon sets it by kind, and replaces the order 3, which equals
    // kFirstSortOrder, with the stacked one.
    coupon.picture = &root.AddComponent<engine::SpriteRenderer>(nullptr, 3);
    coupon.animator = &root.AddComponent<engine::Animator>();
    // One behaviour object serves both states of a coupon. Its RefreshItem::coupon is the same key
    // CouponMasterAnimator is declared with, which ties the coupons to that master.
    const auto refresh = std::make_shared<ui::AnimatorRefresh>(ui::RefreshItem::coupon);
    // The state names have to match the "New" and "Ready" triggers that AddCoupon fires.
    coupon.animator->AddStateBehaviour("New", refresh);
    coupon.animator->AddStateBehaviour("Ready", refresh);
    coupon.hitArea = &root.AddComponent<engine::BoxHitArea>(kCouponHitSize);
  });
}

engine::Prefab MakeItemCollectTemplate(engine::Resources& resources) {
  const auto dens = resources.LoadSprite("Sprites/Field/coupon_dens");
  const auto hearts = resources.LoadSprite("Sprites/Field/coupon_hearts");
  const auto items = resources.LoadSprite("Sprites/Field/coupon_giftbox");
  // Captures the three sprites by value, so each entry has every picture at hand and can show any
  // kind.
  return engine::Prefab("Item Collect", [=](engine::Node& root) {
    ItemCollect& entry = root.AddComponent<ItemCollect>();
    entry.densSprite = dens;
    entry.heartsSprite = hearts;
    entry.itemSprite = items;
    entry.image = &Child(root, "Image").AddComponent<engine::Image>();
    entry.text = &Child(root, "Text").AddComponent<engine::Text>();
  });
}

// The manager's node stays active while its window, pool and popup start hidden. The popup sits
// inside the window, so it cannot show while the window is inactive.
ItemCollectManager& BuildItemCollection(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  auto& items = Child(parent, "Item Collect Manager").AddComponent<ItemCollectManager>();
  engine::Node& window = Child(items.node(), "Item Collect Window", false);
  items.window = &window;
  items.noItemText = &Child(window, "No Item Text");
  items.scrollContent = &Child(window, "Content");
  items.poolNode = &Child(items.node(), "Pool", false);
  engine::Node& popup = Child(window, "Confirm Popup", false);
  items.confirmPopup = &popup;
  items.confirmText = &Child(popup, "Text").AddComponent<engine::Text>();
  items.itemTemplate = MakeItemCollectTemplate(scene.resources());
  return items;
}

}  // namespace

DropParts BuildDrops(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  engine::Resources& resources = scene.resources();
  DropParts parts;

  // BugManager has to share a node with WormLanes. BuildField has normally made that node already;
  // the branch covers a scene where only the drops are built.
  engine::Node* lanes = scene.Find("Bug Manager");
  if (lanes == nullptr) {
    lanes = &Child(parent, "Bug Manager");
    lanes->AddComponent<WormLanes>();
  }
  auto& bugs = lanes->AddComponent<BugManager>();
  bugs.bugTemplate = MakeBugTemplate(resources);
  bugs.kingBugSprite = resources.LoadSprite("Sprites/Field/king_bug");
  parts.bugs = &bugs;

  engine::Node& master = Child(parent, "Coupon Master Animator");
  master.AddComponent<engine::Animator>(resources.LoadAnimationSet("Animations/Example/Pulse"));
  parts.couponMaster = &master.AddComponent<CouponMasterAnimator>();

  auto& coupons = Child(parent, "Coupon Manager").AddComponent<CouponManager>();
  coupons.couponTemplate = MakeCouponTemplate();
  coupons.densSprite = resources.LoadSprite("Sprites/Field/coupon_dens");
  coupons.heartsSprite = resources.LoadSprite("Sprites/Field/coupon_hearts");
  coupons.itemSprite = resources.LoadSprite("Sprites/Field/coupon_giftbox");
  // The same set the master animator plays, so a normalized time taken from the master means the
  // same point in a coupon's cycle.
  const auto pulse = resources.LoadAnimationSet("Animations/Example/Pulse");
  coupons.densAnimation = pulse;
  coupons.heartsAnimation = pulse;
  coupons.itemAnimation = pulse;
  parts.coupons = &coupons;

  parts.items = &BuildItemCollection(parent);
  return parts;
}

}  // namespace bloomlet::field
