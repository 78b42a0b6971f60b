/*
 * Exercises what lies on the field to be tapped: walking bugs, the king bug, coupons, and the list
 * that collects coupons singly or in bulk. The managers are reached through the scene, and a fake
 * controller supplies the request throttle and the coupon counts they ask for. The recorder does
 * not answer requests, so tests that need an answer call ReceiveItem, RemoveCoupon or a similar
 * method themselves. Much of the behaviour is timed, so checks sit just before and just after the
 * moment something is due.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/box_hit_area.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/action_manager.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/coupon_world_coords.h"
#include "field/item_collect_manager.h"
#include "field/request_throttle.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The garden controller's throttle (3 seconds) and coupon counts.
class FakeController final : public IRequestThrottle, public ICouponCounts {
 public:
  explicit FakeController(const engine::Scene& scene) : scene_(scene) {}
  // Grants a request and stamps the time, or refuses if the last grant is less than 3 seconds old;
  // at exactly 3 it grants. `stamped_` lets the very first request pass even when the clock is
  // still below 3. A refusal leaves the stamp alone, so repeated tries do not extend the wait.
  bool TryStampRequest() override {
    const double now = scene_.clock().time();
    if (stamped_ && now - 3 < last_) {
      return false;
    }
    stamped_ = true;
    last_ = now;
    return true;
  }
  std::int32_t denCount() const override { return dens; }
  std::int32_t heartCount() const override { return hearts; }
  std::int32_t itemCount() const override { return items; }

  // Set by hand in each test and not tied to the coupons dropped, so a test can make the counts
  // and the field disagree.
  std::int32_t dens = 0;
  std::int32_t hearts = 0;
  std::int32_t items = 0;

 private:
  const engine::Scene& scene_;
  bool stamped_ = false;
  double last_ = 0;
};

class Drops : public testing::FieldTest {
 protected:
  Drops() {
    scene.Provide<IRequestThrottle>(&controller);
    scene.Provide<ICouponCounts>(&controller);
  }
  // The controller is a member here and dies before the base class's scene, so both services are
  // withdrawn first.
  ~Drops() override {
    scene.Withdraw<IRequestThrottle>(&controller);
    scene.Withdraw<ICouponCounts>(&controller);
  }

  BugManager& bugs() { return *BugManager::Instance(scene); }
  CouponManager& coupons() { return *CouponManager::Instance(scene); }
  ItemCollectManager& items() { return *ItemCollectManager::Instance(scene); }

  // Call it only when a bug is on the field: the size check reports a wrong count but does not
  // stop `front()` from being called.
  Bug& OnlyBug() {
    EXPECT_EQ(bugs().bugList.size(), 1U);
    return *bugs().bugList.front();
  }

  // Puts one coupon in the three places that need it: the garden's data, the field and the collect
  // list. `AddCoupon` takes no value, so the amount reaches the list separately.
  void Drop(std::uint8_t id, garden::CouponType type, std::uint32_t value, std::uint32_t x = 480,
            std::uint32_t y = 353, std::uint32_t page = 0) {
    garden->myCouponData.push_back({x, y, value, id, static_cast<std::uint8_t>(type), page});
    coupons().AddCoupon(id, static_cast<std::uint8_t>(type), x, y, page, true);
    items().AddItemCollect(id, static_cast<std::uint8_t>(type), value, page);
  }

  FakeController controller{scene};
};

TEST_F(Drops, ABugOnLaneFourWalksBetweenItsTilesAndTurnsAtEachEnd) {
  bugs().AddGardenBug(4, 3, 0, false, false);
  Bug& bug = OnlyBug();
  EXPECT_EQ(bug.node().name(), " Bug [ID: 4, HP: 3]");
  // Lane 4 lies on tile row 9 and runs from column 3 to column 11; column 12 must never be
  // reached.
  const float startX = TileWorld(3, 9).x;
  const float endX = TileWorld(11, 9).x;
  const float wall = TileWorld(12, 9).x;
  float minX = bug.node().position().x;
  float maxX = minX;
  int turns = 0;
  bool wasRight = bug.isRight;
  // Samples each frame of a simulated minute, so the extremes cover the whole walk and no turn is
  // missed.
  for (double t = 0; t < 60; t += kFrame) {
    Frame();
    minX = std::min(minX, bug.node().position().x);
    maxX = std::max(maxX, bug.node().position().x);
    if (bug.isRight != wasRight) {
      ++turns;
      wasRight = bug.isRight;
      // `isReady` must already be false in the frame in which the direction flips.
      EXPECT_FALSE(bug.isReady) << "a turn pauses";
    }
  }
  EXPECT_NEAR(minX, startX, 0.15F);
  EXPECT_NEAR(maxX, endX, 0.15F);
  EXPECT_LT(maxX, wall);
  EXPECT_GE(turns, 2);
  EXPECT_FLOAT_EQ(bug.node().position().z, Bug::kDepth);
}

TEST_F(Drops, ANewBugRisesBeforeItWalks) {
  // The last argument marks the bug as new, which makes it rise first. Its x has to be unchanged
  // at 0.8 seconds and larger at 1.1.
  bugs().AddGardenBug(0, 3, 0, false, true);
  Bug& bug = OnlyBug();
  const float x = bug.node().position().x;
  Run(0.8);
  EXPECT_FLOAT_EQ(bug.node().position().x, x);
  Run(0.3);
  EXPECT_GT(bug.node().position().x, x);
}

TEST_F(Drops, BugsOfAnotherPageOrWithoutALaneAreNotMade) {
  bugs().AddGardenBug(1, 3, 1, false, true);
  // The page is right this time, but there is no lane for id 10.
  bugs().AddGardenBug(10, 3, 0, false, true);
  EXPECT_THAT(bugs().bugList, IsEmpty());
}

TEST_F(Drops, AHitIsSentOneSecondLaterAndTheBugCannotBeHitAgainMeanwhile) {
  bugs().AddGardenBug(2, 3, 0, false, false);
  bugs().EnableBugHit(true);
  // Set directly rather than through SetActionState, so the switch for bug hitting has to be
  // thrown separately above.
  field.actions->actionState = ActionState::Bug;
  Bug& bug = OnlyBug();
  const double hitAt = scene.clock().time();
  bug.OnPointerUp();
  EXPECT_FALSE(bug.hitArea->enabled());
  // Nothing at 0.9 seconds, the request by 1.1, and by 1.6 the bug can be hit again.
  Run(0.9);
  EXPECT_THAT(requests.calls(), IsEmpty());
  Run(0.2);
  ASSERT_THAT(requests.calls(), ElementsAre("SendHitBug(2, 0)"));
  EXPECT_NEAR(requests.sent[0].time - hitAt, 1.0, kFrame);
  Run(0.5);
  EXPECT_TRUE(bug.hitArea->enabled()) << "back on while the bug tool is in hand";
}

TEST_F(Drops, BugHitAreasFollowTheBugTool) {
  bugs().AddGardenBug(2, 3, 0, false, false);
  EXPECT_FALSE(OnlyBug().hitArea->enabled());
  bugs().EnableBugHit(true);
  // Added after the switch: the manager has to remember the setting for later bugs as well as
  // apply it to those present.
  bugs().AddGardenBug(3, 3, 0, false, false);
  for (const auto& bug : bugs().bugList) {
    EXPECT_TRUE(bug->hitArea->enabled());
  }
}

TEST_F(Drops, TheKingBugReportsItsPositionInCouponCoordinates) {
  // Coupon x 480 is world x 0, and a world unit is 100 coupon units, so -1.3 gives 480 - 130 =
  // 350.
  EXPECT_EQ(ScreenXToCouponX(-1.3F), 350U);
  bugs().KingWormFound(true, false);
  Bug& king = OnlyBug();
  EXPECT_EQ(king.node().name(), "King Bug [ID: 0, HP: 1]");
  king.isReady = false;
  king.node().SetPosition({-1.3F, 0, Bug::kDepth});
  king.OnPointerUp();
  // The bug is stopped and put back once more after the hit, so x is -1.3 whether the request
  // reads it at the hit or a second later.
  king.isReady = false;
  king.node().SetPosition({-1.3F, 0, Bug::kDepth});
  Run(1.05);
  EXPECT_THAT(requests.calls(), ElementsAre("SendKillKingWorm(350, 4, 0)"));
}

TEST_F(Drops, ASecondKingWormNewsMakesNoSecondKingBug) {
  bugs().KingWormFound(true, false);
  bugs().KingWormFound(true, false);
  EXPECT_EQ(bugs().bugList.size(), 1U);
}

TEST_F(Drops, KillingThePageTwoKingClearsItsFlagAndRemovesTheKingShown) {
  // The two flags stand for the kings of the first and second page, yet only one king bug is on
  // the field.
  bugs().KingWormFound(true, true);
  bugs().AddGardenBug(5, 3, 0, false, false);
  // Index 1 means the second page: only that flag is cleared, but the king on the field goes as
  // well. The ordinary bug 5 must survive.
  bugs().RemoveKingBug(1);
  EXPECT_FALSE(bugs().kingWorm2Exist);
  EXPECT_TRUE(bugs().kingWormExist);
  Run(0.1);
  ASSERT_EQ(bugs().bugList.size(), 1U);
  EXPECT_EQ(bugs().bugList.front()->bugId, 5);
}

TEST_F(Drops, RemoveBugTakesTheBugOfThePageOnScreenOnly) {
  bugs().AddGardenBug(5, 3, 0, false, false);
  // The id matches but page 1 is not on screen, so bug 5 stays.
  bugs().RemoveBug(5, 1);
  EXPECT_EQ(bugs().bugList.size(), 1U);
  bugs().RemoveBug(5, 0);
  EXPECT_THAT(bugs().bugList, IsEmpty());
}

TEST_F(Drops, CouponsDroppedOnOneSpotStackUpwards) {
  Drop(1, garden::CouponType::Dens, 100);
  Drop(2, garden::CouponType::Hearts, 3);
  Drop(3, garden::CouponType::Seed, 0);
  Drop(4, garden::CouponType::GiftBox, 0, 512, 353);
  std::vector<std::int32_t> orders;
  for (const auto& coupon : coupons().couponList) {
    orders.push_back(coupon->sortOrder);
  }
  // The three coupons on one spot get 3, 4 and 5. The fourth lies at x 512 and starts again at 3,
  // so the order counts per spot.
  EXPECT_THAT(orders, ElementsAre(3, 4, 5, 3));
  const engine::Vec3 at = coupons().couponList.front()->node().position();
  // Coupon position (480, 353) is the world origin.
  EXPECT_NEAR(at.x, 0, 1e-5);
  EXPECT_NEAR(at.y, 0, 1e-5);
  EXPECT_FLOAT_EQ(at.z, kCouponDepth);
  EXPECT_EQ(coupons().couponList[2]->node().name(), "Seed [ID: 3, X: 480, Y: 353]");
}

TEST_F(Drops, ATappedCouponOpensOnceWithinTheThrottle) {
  Drop(1, garden::CouponType::Dens, 100);
  Drop(2, garden::CouponType::Dens, 250);
  Coupon& first = *coupons().couponList[0];
  Coupon& second = *coupons().couponList[1];
  first.OnPointerDown();
  first.OnPointerUp();
  // Refused, because the first coupon has just used the throttle.
  second.OnPointerDown();
  second.OnPointerUp();
  EXPECT_THAT(requests.calls(), ElementsAre("SendOpenCoupon(1, 0)"));
  Run(3.05);
  // A release without a new press: the refused attempt must not have used up the earlier one. 3.05
  // seconds is just past the throttle.
  second.OnPointerUp();
  EXPECT_THAT(requests.calls(), ElementsAre("SendOpenCoupon(1, 0)", "SendOpenCoupon(2, 0)"));
}

TEST_F(Drops, ACouponMadeWhileACareIsInHandCannotBeTapped) {
  // Set before the drop, since the point is the state a coupon finds when it is made.
  field.actions->actionState = ActionState::Water;
  Drop(1, garden::CouponType::Dens, 100);
  EXPECT_FALSE(coupons().couponList.front()->hitArea->enabled());
}

TEST_F(Drops, ACouponLeftBeforeReleaseIsNotOpened) {
  Drop(1, garden::CouponType::Dens, 100);
  Coupon& coupon = *coupons().couponList.front();
  coupon.OnPointerDown();
  // Leaving the coupon cancels the press, so the release after it counts for nothing.
  coupon.OnPointerExit();
  coupon.OnPointerUp();
  EXPECT_THAT(requests.calls(), IsEmpty());
}

TEST_F(Drops, AnOpenedCouponLeavesTheFieldAndTheList) {
  Drop(1, garden::CouponType::Hearts, 7);
  Drop(2, garden::CouponType::Dens, 1200);
  EXPECT_EQ(items().itemList[1]->text->text(), "1,200 Dens");
  EXPECT_EQ(items().itemList[0]->text->text(), "7 Hearts");
  // Takes the coupon off the field and its row out of the collect list. The row is not thrown away
  // but goes to `poolItem`.
  coupons().RemoveCoupon(1);
  Run(0.1);
  ASSERT_EQ(coupons().couponList.size(), 1U);
  ASSERT_EQ(items().itemList.size(), 1U);
  EXPECT_EQ(items().itemList.front()->CouponId, 2);
  EXPECT_EQ(items().poolItem.size(), 1U);
}

TEST_F(Drops, TheConfirmationNamesTheModeAndTheKinds) {
  // The three flags are Dens, Hearts and Giftbox in that order; a kind that is off is left out of
  // the brackets.
  EXPECT_EQ(ItemCollectManager::ConfirmText(CollectMode::Half, true, false, true),
            "Confirm collect half of all items? [Dens, Giftbox]");
  EXPECT_EQ(ItemCollectManager::ConfirmText(CollectMode::All, true, true, true),
            "Confirm collect all items? [Dens, Hearts, Giftbox]");
  // Amounts of 0 are left out, and larger ones get a thousands separator.
  EXPECT_EQ(ItemCollectManager::CollectedText(1200, 0, 3),
            "You have collected 1,200 Dens, 3 Items.");
  EXPECT_EQ(ItemCollectManager::CollectedText(0, 0, 2), "You have collected 2 Items.");
}

TEST_F(Drops, WithNoKindSelectedThereIsNothingToCollect) {
  controller.dens = 2;
  // All kinds start selected, so one toggle each turns them off. The Den count of 2 rules out an
  // empty field as the cause of the message.
  items().ToggleCollection(garden::CouponType::Dens);
  items().ToggleCollection(garden::CouponType::Hearts);
  items().ToggleCollection(garden::CouponType::GiftBox);
  items().CollectAll();
  items().CollectHalf();
  EXPECT_THAT(messageBox.shown, ElementsAre("You do not have any items to collect!",
                                            "You do not have any items to collect!"));
}

TEST_F(Drops, CollectingOnALockedSecondPageSendsNothing) {
  view.page = 1;
  Drop(1, garden::CouponType::Dens, 100, 480, 353, 1);
  controller.dens = 1;
  items().CollectAll();
  // The single row must refuse just like the bulk run, hence two identical messages.
  items().itemList.front()->CollectItem();
  EXPECT_THAT(messageBox.shown,
              ElementsAre("You need to unlock Garden Page 2 before collecting items.",
                          "You need to unlock Garden Page 2 before collecting items."));
  EXPECT_THAT(requests.calls(), IsEmpty());
}

TEST_F(Drops, HalfARunOpensHalfOfEachKindTwoSecondsApartAndCountsTheGains) {
  for (std::uint8_t id = 1; id <= 5; ++id) {
    Drop(id, garden::CouponType::Dens, 100U * id);
  }
  Drop(6, garden::CouponType::Hearts, 4);
  controller.dens = 5;
  controller.hearts = 1;
  items().CollectHalf();
  EXPECT_EQ(items().confirmText->text(),
            "Confirm collect half of all items? [Dens, Hearts, Giftbox]");
  items().ConfirmCollect();
  // Half of 5 Dens is rounded down to 2, while the single Heart still counts as 1, which makes 3.
  EXPECT_EQ(items().itemToCollect, 3);
  EXPECT_TRUE(items().bCollectAll());
  // Requests go out at 0, 2 and 4 seconds, so 4.1 covers all three.
  Run(4.1);
  ASSERT_THAT(requests.calls(),
              ElementsAre("SendOpenCoupon(1, 0)", "SendOpenCoupon(2, 0)", "SendOpenCoupon(6, 0)"));
  EXPECT_NEAR(requests.sent[1].time - requests.sent[0].time, 2.0, kFrame);
  EXPECT_NEAR(requests.sent[2].time - requests.sent[1].time, 2.0, kFrame);
  items().ReceiveItem(garden::CouponType::Dens, 0, 100);
  // An interrupted coupon counts as answered, so the run can finish, but adds nothing to the
  // gains: 100 Dens, not 300.
  items().ReceiveItemInterrupted(0);
  items().ReceiveItem(garden::CouponType::Hearts, 0, 4);
  Run(0.2);
  EXPECT_FALSE(items().bCollectAll());
  // The progress follows the answers, not the requests. It stays at 1 of 3 through all three
  // sends, then jumps to 3 because the answers arrive together.
  EXPECT_THAT(
      messageBox.shown,
      ElementsAre("Collecting items in progress [1/3] ..", "Collecting items in progress [1/3] ..",
                  "Collecting items in progress [1/3] ..", "Collecting items in progress [3/3] ..",
                  "You have collected 100 Dens, 4 Hearts."));
}

TEST_F(Drops, ResettingTheListStopsARun) {
  Drop(1, garden::CouponType::Dens, 100);
  Drop(2, garden::CouponType::Dens, 100);
  controller.dens = 2;
  items().CollectAll();
  items().ConfirmCollect();
  Run(0.1);
  items().ResetItemCollect();
  // The second request would have been due at 2 seconds, so 5 are enough to show that the run is
  // dead.
  Run(5);
  EXPECT_THAT(requests.calls(), ElementsAre("SendOpenCoupon(1, 0)"));
  EXPECT_FALSE(items().bCollectAll());
}

TEST_F(Drops, ARunPlansOnlyTheCouponsOnTheField) {
  Drop(1, garden::CouponType::GiftBox, 0);
  controller.items = 4;
  items().CollectAll();
  items().ConfirmCollect();
  // The controller reports 4 items but only one coupon is on the field. Planning 4 would leave the
  // run waiting for answers that cannot come.
  EXPECT_EQ(items().itemToCollect, 1);
  // The gift box is answered with a seed, which is still counted under Items.
  items().ReceiveItem(garden::CouponType::Seed, 0, 0);
  Run(0.2);
  EXPECT_EQ(messageBox.shown.back(), "You have collected 1 Items.");
}

}  // namespace
}  // namespace bloomlet::field
