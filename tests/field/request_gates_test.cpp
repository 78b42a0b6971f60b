// What a tap on the field sends, and the gates that keep a tap from sending:
// the real field components against the recorded request interface.

#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "access/dz_server_info.h"
#include "engine/input.h"
#include "engine/node.h"
#include "field/action_manager.h"
#include "field/bug.h"
#include "field/bug_manager.h"
#include "field/coupon.h"
#include "field/coupon_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using ::testing::ElementsAre;
using testing::FieldTest;
using ::testing::IsEmpty;
using testing::kSeed2x2;
using ::testing::MatchesRegex;

class RequestGates : public FieldTest {
 protected:
  void Choose(ActionState state, std::uint32_t boosterId = 0) {
    field.actions->SetActionState(state, ActionStateName(state), nullptr);
    field.actions->boosterId = boosterId;
    Run(0.45);
    requests.Clear();
  }

  // Page 2 on screen, bought or not.
  void ShowPageTwo(bool bought) {
    view.page = 1;
    garden->gardenInfo.bySecondPage = bought ? 1 : 0;
  }

  // A pointer press and release at `world`, each in its own frame.
  void TapAt(engine::Vec3 world) {
    scene.input().MouseMoveWorld({world.x, world.y});
    Frame();
    Press();
    Release();
  }
};

// One care tool in hand, and a plant in the condition that tool serves.
struct CareTap {
  const char* name;
  ActionState tool;
  std::uint32_t boosterId;
  std::uint8_t water, clean, fertilizer, growth;
  const char* request;
};

void PrintTo(const CareTap& tap, std::ostream* out) {
  *out << tap.name;
}

std::string CareName(const ::testing::TestParamInfo<CareTap>& info) {
  return info.param.name;
}

// A 2 × 2 plant with id 9 anchored at (5, 6) on page 2, tapped on its far
// tile (6, 7); the profile's home premium is 1.
const CareTap kCareTaps[] = {
    {"Harvest", ActionState::Harvest, 0, 5, 5, 5, 5, "SendHarvestPlant(9, 5, 6, 1, 1)"},
    {"Water", ActionState::Water, 0, 3, 5, 5, 2, "SendWaterFlower(9, 5, 6, 1)"},
    {"Fertilize", ActionState::Fertilize, 0, 5, 5, 3, 2, "SendFertilizer(9, 5, 6, 1)"},
    {"Dust", ActionState::Dust, 0, 5, 3, 5, 2, "SendDust(9, 5, 6, 1)"},
    {"Nutrients", ActionState::Nutrients, 0, 5, 5, 5, 4, "SendNutrients(9)"},
    {"FirstBooster", ActionState::Nutrients, 92, 5, 5, 5, 2, "SendBoostFlower(9, 92)"},
    {"LastBooster", ActionState::Nutrients, 95, 5, 5, 5, 2, "SendBoostFlower(9, 95)"},
    {"Revival", ActionState::Revival, 0, 0, 0, 0, 2, "SendRevival(9)"},
};

class CareTool : public RequestGates, public ::testing::WithParamInterface<CareTap> {
 protected:
  CareTool() {
    ShowPageTwo(true);
    {
      auto* profile = access::DZServerInfo::Instance(scene);
      const auto lock = profile->Lock();
      profile->userInfo.byHomePremium = 1;
    }
    const CareTap& tap = GetParam();
    field.plants->PlantSeed(false, 9, kSeed2x2, 5, 6, 1, tap.growth, 0, tap.clean, tap.fertilizer,
                            tap.water, 0, 0, 0);
    Choose(tap.tool, tap.boosterId);
  }

  Plant& plant() { return *field.plants->FindPlant(9); }
};

TEST_P(CareTool, ATapOnThePlantSendsExactlyTheToolsRequest) {
  Click(6, 7);
  EXPECT_THAT(requests.calls(), ElementsAre(GetParam().request));
  EXPECT_TRUE(plant().isBusy);
}

TEST_P(CareTool, ASecondTapWhileThePlantIsBusySendsNothing) {
  Click(6, 7);
  Press();
  Release();
  EXPECT_THAT(requests.calls(), ElementsAre(GetParam().request));
  Run(0.85);
  ASSERT_FALSE(plant().isBusy);
  Press();
  Release();
  EXPECT_THAT(requests.calls(), ElementsAre(GetParam().request, GetParam().request))
      << "once the plant is free the same tap sends again";
}

INSTANTIATE_TEST_SUITE_P(EveryTool, CareTool, ::testing::ValuesIn(kCareTaps), CareName);

// A bug or coupon of page 2, the tool that reaches it, and the request a tap
// on it sends once page 2 is bought.
struct LockedPageTap {
  const char* name;
  engine::Node& (*place)(engine::Scene&);
  ActionState tool;
  const char* request;  // a regular expression
};

void PrintTo(const LockedPageTap& tap, std::ostream* out) {
  *out << tap.name;
}

std::string LockedPageName(const ::testing::TestParamInfo<LockedPageTap>& info) {
  return info.param.name;
}

engine::Node& OnlyBug(const engine::Scene& scene) {
  return BugManager::Instance(scene)->bugList.front()->node();
}

const LockedPageTap kLockedPageTaps[] = {
    {"Bug",
     [](engine::Scene& scene) -> engine::Node& {
       BugManager::Instance(scene)->AddGardenBug(2, 3, 1, false, false);
       return OnlyBug(scene);
     },
     ActionState::Bug, "SendHitBug\\(2, 1\\)"},
    {"KingBug",
     [](engine::Scene& scene) -> engine::Node& {
       BugManager::Instance(scene)->KingWormFound(false, true);
       return OnlyBug(scene);
     },
     ActionState::Bug, "SendKillKingWorm\\([0-9]+, 4, 1\\)"},
    {"Coupon",
     [](engine::Scene& scene) -> engine::Node& {
       CouponManager& coupons = *CouponManager::Instance(scene);
       coupons.AddCoupon(6, static_cast<std::uint8_t>(garden::CouponType::Dens), 480, 353, 1,
                         false);
       return coupons.couponList.front()->node();
     },
     ActionState::Null, "SendOpenCoupon\\(6, 1\\)"},
};

class LockedPage : public RequestGates, public ::testing::WithParamInterface<LockedPageTap> {
 protected:
  LockedPage() {
    ShowPageTwo(false);
    target = &GetParam().place(scene);
    if (GetParam().tool != ActionState::Null) {
      Choose(GetParam().tool);
    }
  }

  // Taps the target and waits past the bug's one second before its request.
  void TapTarget() {
    TapAt(target->position());
    Run(1.1);
  }

  engine::Node* target = nullptr;
};

TEST_P(LockedPage, ATapSendsNothingUntilPageTwoIsBought) {
  TapTarget();
  EXPECT_THAT(requests.calls(), IsEmpty());
  garden->gardenInfo.bySecondPage = 1;
  TapTarget();
  EXPECT_THAT(requests.calls(), ElementsAre(MatchesRegex(GetParam().request)));
}

INSTANTIATE_TEST_SUITE_P(BugsAndCoupons, LockedPage, ::testing::ValuesIn(kLockedPageTaps),
                         LockedPageName);

TEST_F(RequestGates, ACouponTappedWhileAGardenWindowIsOpenIsNotOpened) {
  CouponManager& coupons = *CouponManager::Instance(scene);
  coupons.AddCoupon(4, static_cast<std::uint8_t>(garden::CouponType::Hearts), 480, 353, 0, false);
  const engine::Vec3 at = coupons.couponList.front()->node().position();
  view.windowOpen = true;
  TapAt(at);
  EXPECT_THAT(requests.calls(), IsEmpty());
  view.windowOpen = false;
  TapAt(at);
  EXPECT_THAT(requests.calls(), ElementsAre("SendOpenCoupon(4, 0)"));
}

}  // namespace
}  // namespace bloomlet::field
