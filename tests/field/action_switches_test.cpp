// What an action switches on the couple field as it starts and as it ends:
// coupon taps, bug hitting, harvest marks and the chosen booster.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_hit_area.h"
#include "engine/node.h"
#include "field/action_manager.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using testing::FieldTest;
using testing::kSeed1x1;

// A field with a coupon, a bug, a full-grown plant and a dead one.
class ActionSwitches : public FieldTest {
 protected:
  // The last plant number decides the harvest mark together with the others: 5, 5, 5, 5 counts as
  // grown, while a plant with 5, 5, 5, 4 gets no mark. The dead plant has its first three numbers
  // at 0. The addresses are kept for the whole test, so they must stay valid when another plant is
  // added.
  ActionSwitches() {
    CouponManager::Instance(scene)->AddCoupon(1, 0, 480, 353, 0, false);
    BugManager::Instance(scene)->AddGardenBug(2, 3, 0, false, false);
    grown = &AddPlant(1, kSeed1x1, 3, 6, 5, 5, 5, 5);
    dead = &AddPlant(2, kSeed1x1, 5, 6, 0, 0, 0, 3);
  }

  ActionManager& actions() { return *field.actions; }
  bool CouponTappable() {
    return CouponManager::Instance(scene)->couponList.front()->hitArea->enabled();
  }
  bool BugHittable() { return BugManager::Instance(scene)->bugList.front()->hitArea->enabled(); }
  // True if either plant shows its mark. A false result therefore clears both plants, but a true
  // one does not prove that both are marked.
  bool HarvestMarksShown() const {
    return grown->harvestConditionBox->activeSelf() || dead->harvestConditionBox->activeSelf();
  }
  // Chooses `state` and lets its opening steps run.
  void Choose(ActionState state) {
    actions().SetActionState(state, ActionStateName(state), nullptr);
    // The opening steps take 0.4 seconds; the rest is margin.
    Run(0.45);
  }

  Plant* grown = nullptr;
  Plant* dead = nullptr;
};

TEST_F(ActionSwitches, NothingIsChosenAtFirst) {
  EXPECT_TRUE(CouponTappable());
  EXPECT_FALSE(BugHittable());
  EXPECT_FALSE(HarvestMarksShown());
}

TEST_F(ActionSwitches, EachActionTurnsCouponTapsOffAndOnlyTheBugToolHitsBugs) {
  // The field is not reset between rounds, so each action after the first is chosen while the
  // previous one is still in hand. Water after Harvest and Dust after Bug thus also check that the
  // marks and the bug hitting go off again.
  for (const ActionState state :
       {ActionState::Sow, ActionState::Transplant, ActionState::Harvest, ActionState::Water,
        ActionState::Fertilize, ActionState::Bug, ActionState::Dust, ActionState::Nutrients,
        ActionState::Revival, ActionState::Settings, ActionState::Delete}) {
    SCOPED_TRACE(ActionStateName(state));
    Choose(state);
    EXPECT_FALSE(CouponTappable());
    EXPECT_EQ(BugHittable(), state == ActionState::Bug);
    EXPECT_EQ(HarvestMarksShown(), state == ActionState::Harvest);
  }
}

TEST_F(ActionSwitches, HarvestMarksTheGrownAndTheDeadPlantsUntilAnotherActionIsChosen) {
  // One short of grown in its last number, and added before the choice, so it is on the field when
  // the marks are handed out.
  AddPlant(3, kSeed1x1, 7, 6, 5, 5, 5, 4);
  Choose(ActionState::Harvest);
  EXPECT_EQ(grown->harvestCondition(), HarvestCondition::Harvest);
  EXPECT_EQ(dead->harvestCondition(), HarvestCondition::Dead);
  EXPECT_EQ(field.plants->FindPlant(3)->harvestCondition(), HarvestCondition::Null);
  // Choosing another action must clear the marks by itself, without a reset in between.
  Choose(ActionState::Water);
  EXPECT_EQ(grown->harvestCondition(), HarvestCondition::Null);
  EXPECT_EQ(dead->harvestCondition(), HarvestCondition::Null);
  EXPECT_FALSE(HarvestMarksShown());
}

// One way to end an action; `notifyServer` is passed on to ResetActionState2, and the field must
// look the same afterwards whichever value it has.
struct EndCase {
  const char* name;
  ActionState chosen;
  bool notifyServer;
};

TEST_F(ActionSwitches, EndingAnActionRestoresTheFieldAndForgetsTheBooster) {
  for (const EndCase& c : {EndCase{"bug tool, with notice", ActionState::Bug, true},
                           EndCase{"harvest, with notice", ActionState::Harvest, true},
                           EndCase{"nutrients, focus lost", ActionState::Nutrients, false}}) {
    SCOPED_TRACE(c.name);
    Choose(c.chosen);
    // Set after the choice, so only the reset below can account for the 0 at the end.
    actions().boosterId = 93;
    actions().ResetActionState2(c.notifyServer);
    EXPECT_EQ(actions().actionState, ActionState::Null);
    EXPECT_TRUE(CouponTappable());
    EXPECT_FALSE(BugHittable());
    EXPECT_FALSE(HarvestMarksShown());
    EXPECT_EQ(actions().boosterId, 0U);
  }
}

TEST_F(ActionSwitches, AHitBugComesBackOnlyWhileTheBugToolIsStillInHand) {
  Choose(ActionState::Bug);
  Bug& bug = *BugManager::Instance(scene)->bugList.front();
  bug.OnPointerUp();
  EXPECT_FALSE(bug.hitArea->enabled());
  Choose(ActionState::Water);
  // With the bug tool still in hand, a hit bug can be hit again within 1.6 seconds. Waiting that
  // long here shows that the delayed return looks at the current action first; otherwise it would
  // undo the switch to Water.
  Run(1.6);
  EXPECT_FALSE(bug.hitArea->enabled());
}

}  // namespace
}  // namespace bloomlet::field
