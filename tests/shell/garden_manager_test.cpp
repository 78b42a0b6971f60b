/*
 * Drives the whole client scene through its garden screen, with the garden records set by hand
 * instead of coming from a server. Tests change records, call the screen or press named buttons,
 * advance time frame by frame, and read the result back from scene nodes. A recording field logs
 * what the screen asks of the garden grid, and a derived fixture also records the requests meant
 * for the server. Records set by hand appear only after a load or an update call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "economy/gachapon_manager.h"
#include "economy/reward_manager.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widget_driver.h"
#include "field/action_manager.h"
#include "field/action_state.h"
#include "field/item_collect_manager.h"
#include "garden_protocol/garden_server_manager.h"
#include "scene/client_scene.h"
#include "shell/background_manager.h"
#include "shell/garden_field.h"
#include "shell/garden_manager.h"
#include "shell/menu_manager.h"
#include "support/recording_garden_requests.h"
#include "support/temp_folder.h"
#include "ui/message_box_manager.h"

namespace bloomlet::scene {
namespace {

// Stands in for the real garden field and notes each call as text with its argument, so that a
// test can compare both the calls and their order.
class RecordingField final : public shell::IGardenField {
 public:
  std::vector<std::string> calls;
  void ResetGrid() override { calls.push_back("ResetGrid"); }
  void LoadPage(int page) override { calls.push_back("LoadPage(" + std::to_string(page) + ")"); }
  void ResetAction(bool tellServer) override {
    calls.push_back(std::string("ResetAction(") + (tellServer ? "true" : "false") + ")");
  }
};

// The whole client scene, no services: the garden records are set by hand.
class GardenScreenTest : public ::testing::Test {
 protected:
  // The settings go to a temporary folder. The platform is Android because the focus tests depend
  // on running as a phone. The field is provided after the scene exists and before any test loads
  // a garden.
  GardenScreenTest() : folder_("bloomlet-garden-screen") {
    ClientSceneOptions options;
    options.settingsFolder = folder_.path();
    options.platform = engine::Platform::Android;
    client_ = std::make_unique<ClientScene>(std::move(options));
    scene().Provide<shell::IGardenField>(&field_);
  }
  // field_ is declared after client_ and so destroyed before it; withdrawing it here keeps the
  // scene from holding a pointer to a dead object.
  ~GardenScreenTest() override { scene().Withdraw<shell::IGardenField>(&field_); }

  engine::Scene& scene() { return client_->scene(); }
  shell::GardenManager& screen() { return client_->gardenScreen(); }
  garden::GardenServerManager& garden() { return client_->garden(); }
  std::string Text(const std::string& name) {
    return engine::ReadText(scene(), name).value_or("<none>");
  }
  // The digits drawn in a counter holder.
  std::string Digits(const std::string& holder) {
    const engine::Node* node = scene().Find(holder);
    std::string digits;
    // The first child is not a digit and is skipped. Each digit node is named after its digit, so
    // nodes 1, 2 and 0 read as 120.
    for (std::size_t i = 1; i < node->childCount(); ++i) {
      digits += node->GetChild(i).name();
    }
    return digits;
  }
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
      client_->Frame(dt);
    }
  }
  // Adds only the record. The bag counts on screen change when the page is switched or
  // UpdateGardenRewardCount runs.
  void Coupon(std::uint8_t type, std::uint32_t page) {
    garden::GardenCouponInfo coupon;
    coupon.byCouponType = type;
    coupon.dwGardenPage = page;
    garden().myCouponData.push_back(coupon);
  }

  testing::TempFolder folder_;
  std::unique_ptr<ClientScene> client_;
  RecordingField field_;
};

TEST_F(GardenScreenTest, LoadingTheGardenDrawsThePageAndItsCountersThenHidesTheLoadingScreen) {
  garden().gardenInfo.dwWaterCount = 120;
  garden().gardenInfo.dwFertilizerCount = 7;
  garden().gardenInfo.dwVitaminCount = 30;
  garden().gardenInfo.dwGardenPoint = 1234567;
  // Item 16 is in stock but item 15 is not, so the revival counter must show 0 and not this 4.
  garden().myManagement.push_back({16, 4});
  screen().LoadGarden();

  EXPECT_TRUE(screen().isGardenLoaded());
  EXPECT_FALSE(client_->loginScreen().activeSelf());
  EXPECT_EQ(field_.calls, (std::vector<std::string>{"ResetGrid", "LoadPage(0)"}));
  EXPECT_EQ(Digits("WaterHolder"), "120");
  EXPECT_EQ(Digits("FertilizerHolder"), "7");
  EXPECT_EQ(Digits("NutrientHolder"), "30");
  EXPECT_EQ(Digits("RevivalHolder"), "0") << "no item 15 in stock";
  EXPECT_EQ(Text("TxtGardenPoint"), "1,234,567");
  EXPECT_TRUE(engine::IsShown(scene(), "CgActionBar"));
  EXPECT_FALSE(engine::IsShown(scene(), "SgActionBar"));

  EXPECT_TRUE(engine::IsShown(scene(), "GardenLoading"));
  // The loading screen is still up after 14 frames, or 1.4 seconds, and gone after 16, or 1.6
  // seconds.
  Frames(14, 0.1);
  EXPECT_TRUE(engine::IsShown(scene(), "GardenLoading"));
  Frames(2, 0.1);
  EXPECT_FALSE(engine::IsShown(scene(), "GardenLoading"));
}

TEST_F(GardenScreenTest, ThePointsAndTheRatingsTakeCalmTurns) {
  screen().LoadGarden();
  // The times at which the points give way to the ratings or come back.
  std::vector<double> turns;
  bool pointsShown = engine::IsShown(scene(), "TxtGardenPoint");
  // 130 frames of 0.1 seconds make 13 seconds, enough for the three turns required below.
  for (int step = 0; step < 130; ++step) {
    client_->Frame(0.1);
    const bool now = engine::IsShown(scene(), "TxtGardenPoint");
    // In every frame exactly one of the two is visible: never both, never neither.
    EXPECT_NE(now, engine::IsShown(scene(), "GardenRating"));
    if (now != pointsShown) {
      turns.push_back(scene().clock().time());
      pointsShown = now;
    }
  }
  ASSERT_GE(turns.size(), 3U);
  // Starts at the second turn, because the first has no earlier one to be measured from.
  for (std::size_t i = 1; i < turns.size(); ++i) {
    EXPECT_GE(turns[i] - turns[i - 1], 3.9) << "turn " << i;
  }
}

// 4321 needs four digit nodes. Redrawn as 9 it keeps one and returns three to the pool; 55 then
// takes one back, which leaves two.
TEST_F(GardenScreenTest, RedrawingACounterReusesThePooledDigits) {
  garden().gardenInfo.dwWaterCount = 4321;
  screen().UpdateWaterCount();
  garden().gardenInfo.dwWaterCount = 9;
  screen().UpdateWaterCount();
  EXPECT_EQ(Digits("WaterHolder"), "9");
  EXPECT_EQ(scene().Find("DigitPool")->childCount(), 3U);
  garden().gardenInfo.dwWaterCount = 55;
  screen().UpdateWaterCount();
  EXPECT_EQ(Digits("WaterHolder"), "55");
  EXPECT_EQ(scene().Find("DigitPool")->childCount(), 2U);
}

struct LockCase {
  int page;
  std::uint8_t bySecondPage;
  bool locked;
};

TEST_F(GardenScreenTest, ThePage2LockShowsOnlyOnAnUnboughtSecondPage) {
  // Pages count from 0, so page 1 is the second one. Of the four combinations only that page with
  // bySecondPage at 0 shows the lock and its button.
  for (const LockCase c : {LockCase{1, 0, true}, LockCase{1, 1, false}, LockCase{0, 0, false},
                           LockCase{0, 1, false}}) {
    SCOPED_TRACE("page " + std::to_string(c.page) + " bought " + std::to_string(c.bySecondPage));
    garden().gardenInfo.bySecondPage = c.bySecondPage;
    screen().LoadGardenPage(c.page);
    EXPECT_EQ(engine::IsShown(scene(), "Page2Lock"), c.locked);
    EXPECT_EQ(engine::IsShown(scene(), "BtnPage2Expand"), c.locked);
  }
}

TEST_F(GardenScreenTest, SwitchingPagesRedrawsTheFieldAndRecountsTheBags) {
  // The coupon of page 0 must not be counted after the switch. The four of page 1 have different
  // types and end up as one den, one heart and two item bags.
  Coupon(0, 0);
  Coupon(0, 1);
  Coupon(1, 1);
  Coupon(2, 1);
  Coupon(3, 1);
  ASSERT_TRUE(engine::PressButton(scene(), "BtnNextPage"));
  EXPECT_EQ(screen().iGardenPage(), 1);
  // The running action is dropped first and the server is told; then the grid is emptied and the
  // new page drawn.
  EXPECT_EQ(field_.calls,
            (std::vector<std::string>{"ResetAction(true)", "ResetGrid", "LoadPage(1)"}));
  EXPECT_EQ(Text("TxtGardenPage"), "Garden Page 2");
  EXPECT_EQ(Text("TxtDenBag"), "x1");
  EXPECT_EQ(Text("TxtHeartBag"), "x1");
  EXPECT_EQ(Text("TxtItemBag"), "x2");
  EXPECT_TRUE(engine::IsShown(scene(), "BtnPrevPage"));
  // Page 1 is the last page, so only the way back is offered.
  EXPECT_FALSE(engine::IsShown(scene(), "BtnNextPage"));
  EXPECT_TRUE(screen().IsGardenSamePage(1));
  EXPECT_FALSE(screen().IsGardenSamePage(0));
}

TEST_F(GardenScreenTest, ABagChangeOfAnotherPageRewritesTheTextButNotTheCount) {
  Coupon(0, 0);
  screen().UpdateGardenRewardCount();
  // The placeholder shows whether the text is written again even when the count stays the same.
  scene().Find("TxtDenBag")->GetComponent<engine::Text>()->SetText("stale");
  // The first argument is the change and the second the page. Page 1 is not on screen, so the
  // count stays 1; the same change for page 0 makes it 2.
  screen().AmendDenBagCount(1, 1);
  EXPECT_EQ(screen().denCount(), 1);
  EXPECT_EQ(Text("TxtDenBag"), "x1");
  screen().AmendDenBagCount(1, 0);
  EXPECT_EQ(Text("TxtDenBag"), "x2");
}

TEST_F(GardenScreenTest, RequestsAreThrottledToOneInThreeSeconds) {
  scene().clock().SetWallTime(scene().clock().Now());
  EXPECT_FALSE(screen().TryStampRequest()) << "none in the first 3 seconds";
  Frames(30, 0.1);
  EXPECT_TRUE(screen().TryStampRequest());
  Frames(20, 0.1);
  EXPECT_FALSE(screen().TryStampRequest());
  // One more second makes three since the last accepted request. The refused attempt at two
  // seconds must not have started the wait again.
  Frames(10, 0.1);
  EXPECT_TRUE(screen().TryStampRequest());
}

TEST_F(GardenScreenTest, PointsAndRatingsTakeTurnsEachPeriod) {
  // The starting side is read and not assumed; the later checks only ask that it has flipped after
  // 1.1 seconds.
  const bool first = screen().showRating();
  EXPECT_EQ(engine::IsShown(scene(), "TxtGardenPoint"), !first);
  Frames(11, 0.1);
  EXPECT_NE(screen().showRating(), first);
  // The couple's points and rating swap in step with the garden's: points while showRating is
  // false, rating while it is true.
  EXPECT_EQ(engine::IsShown(scene(), "TxtCouplePoint"), first);
  EXPECT_EQ(engine::IsShown(scene(), "CoupleRating"), !first);
}

TEST_F(GardenScreenTest, TheRatingPicturesFollowThePointsAndTheCoupleLevel) {
  const auto shown = [&](const std::string& node) {
    const auto* image = scene().Find(node)->GetComponent<engine::Image>();
    return image->sprite() ? image->sprite()->name : std::string("<none>");
  };
  // Rows at 0, 19999, 39999, ...: the last row strictly below the points.
  for (const auto& [points, picture] :
       std::vector<std::pair<std::uint32_t, std::string>>{{0, "<none>"},
                                                          {1, "rating_garden_quartz"},
                                                          {19999, "rating_garden_quartz"},
                                                          {20000, "rating_garden_amber"}}) {
    garden().gardenInfo.dwGardenPoint = points;
    screen().UpdateGardenPoint();
    // At 0 no row lies strictly below, so there is no picture. 19999 still falls to the row at 0,
    // and 20000 is the first value tried that passes the row at 19999.
    EXPECT_EQ(shown("GardenRating"), picture) << points;
  }
  {
    // The block ends the lock before the screen loads the sprite, so the screen does not run while
    // the test holds the profile.
    const auto lock = client_->profile().Lock();
    client_->profile().userInfo.byUserCoupleLevel = 2;
  }
  screen().LoadCoupleLevelSprite();
  EXPECT_EQ(shown("CoupleRating"), "rating_couple_2");
}

TEST_F(GardenScreenTest, Page2CanOnlyBeBoughtAfterTheThirdExtension) {
  // Level 2 is one short of the third extension, so the purchase ends in a message.
  garden().gardenInfo.byExpandLevel = 2;
  screen().PurchaseGardenPage2();
  EXPECT_EQ(client_->messageBox().message(),
            "Unlocking Garden Page 2 is only available after 3rd extension of Couple Garden.");
}

TEST_F(GardenScreenTest, LosingFocusDropsTheActionAndTheSessionAndRegainingReentersTheGarden) {
  screen().LoadGarden();
  // Moves off the default page, or the later check that the page survives would prove nothing.
  screen().LoadGardenPage(1);
  field_.calls.clear();

  scene().SetApplicationFocus(false);
  // The action is reset without telling the server, unlike on a page switch, where the argument is
  // true.
  EXPECT_EQ(field_.calls, (std::vector<std::string>{"ResetAction(false)"}));
  EXPECT_FALSE(garden().isConnected());

  scene().SetApplicationFocus(true);
  // Regaining focus only empties the grid at this point. No LoadPage follows yet, and the loading
  // screen is up again.
  EXPECT_EQ(field_.calls, (std::vector<std::string>{"ResetAction(false)", "ResetGrid"}));
  EXPECT_EQ(screen().gardenMode(), shell::GardenMode::Garden);
  EXPECT_EQ(screen().iGardenPage(), 1) << "the page survives reconnection";
  EXPECT_TRUE(engine::IsShown(scene(), "GardenLoading"));
  EXPECT_EQ(scene().Find("GardenCamera")->localPosition().x, 0.0F);
}

TEST_F(GardenScreenTest, FocusChangesOffAPhoneOrBeforeTheGardenLoadChangeNothing) {
  scene().SetApplicationFocus(false);
  scene().SetApplicationFocus(true);
  EXPECT_TRUE(field_.calls.empty()) << "no garden loaded";

  screen().LoadGarden();
  field_.calls.clear();
  // The platform changes after the garden has loaded, so the platform alone explains why the focus
  // change does nothing.
  scene().application().SetPlatform(engine::Platform::Desktop);
  scene().SetApplicationFocus(false);
  scene().SetApplicationFocus(true);
  EXPECT_TRUE(field_.calls.empty());
}

TEST_F(GardenScreenTest, RestoreLoginShowsTheLoginScreenOnPage1) {
  screen().LoadGarden();
  // The second page is left unbought, so that its lock is on screen and the return to login has
  // something to hide.
  garden().gardenInfo.bySecondPage = 0;
  screen().LoadGardenPage(1);
  ASSERT_TRUE(engine::IsShown(scene(), "Page2Lock"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnSettings"));
  // The open settings panel counts as garden UI, which must be closed again after the return to
  // login.
  ASSERT_TRUE(screen().IsGardenUI());

  screen().RestoreLogin();
  EXPECT_FALSE(screen().isGardenLoaded());
  EXPECT_TRUE(client_->loginScreen().activeSelf());
  EXPECT_EQ(screen().iGardenPage(), 0);
  EXPECT_EQ(Text("TxtGardenPage"), "Garden Page 1");
  EXPECT_FALSE(engine::IsShown(scene(), "Page2Lock"));
  EXPECT_FALSE(engine::IsShown(scene(), "BtnPage2Expand"));
  EXPECT_FALSE(engine::IsShown(scene(), "BtnPrevPage"));
  EXPECT_TRUE(engine::IsShown(scene(), "BtnNextPage"));
  EXPECT_FALSE(screen().IsGardenUI());
}

TEST_F(GardenScreenTest, LeavingTheGardenClosesTheItemCollectionAndCancelsTheRewards) {
  // Both ways of leaving must clean up alike, so they run through the same steps, with
  // SCOPED_TRACE naming the one that failed.
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"back to login", [&] { screen().RestoreLogin(); }},
      {"focus regained",
       [&] {
         scene().SetApplicationFocus(false);
         scene().SetApplicationFocus(true);
       }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    // Both rounds share one scene, and the first leaves the garden unloaded, so each round loads
    // it anew.
    screen().LoadGarden();
    Coupon(0, 0);
    Coupon(0, 0);
    screen().UpdateGardenRewardCount();
    auto* items = field::ItemCollectManager::Instance(scene());
    auto* rewards = economy::RewardManager::Instance(scene());
    ASSERT_NE(items, nullptr);
    ASSERT_NE(rewards, nullptr);
    // The window has to be opened before confirming; the confirmation is what starts the
    // collect-all run.
    items->ShowItemCollect(true);
    items->ConfirmCollect();
    ASSERT_TRUE(items->bCollectAll());
    // Two rewards are gained, so leaving has to empty the list as well as hide what is showing.
    for (int i = 0; i < 2; ++i) {
      rewards->GainReward(true, garden::RewardType::Dens, 1, 0, 100, 0, 0, 0, 0);
    }
    ASSERT_TRUE(rewards->IsShowing());

    leave();
    EXPECT_FALSE(engine::IsShown(scene(), "Item Collect Window"));
    EXPECT_FALSE(items->bCollectAll()) << "the run sends nothing more";
    EXPECT_FALSE(rewards->IsShowing());
    EXPECT_TRUE(rewards->rewardList.empty());
    // Without this the second round would start with four coupons instead of two.
    garden().myCouponData.clear();
  }
}

// The garden screen with the requests recorded instead of sent.
class GardenScreenRequestsTest : public GardenScreenTest {
 protected:
  // Runs after the base has built the client. The garden's own request interface is withdrawn
  // before the recorder takes its place.
  GardenScreenRequestsTest() {
    scene().Withdraw<garden::IGardenRequests>(&garden());
    scene().Provide<garden::IGardenRequests>(&requests_);
  }
  // Undoes the swap in the same order. requests_ is gone before the base destructor runs, and the
  // client then finds its own garden provided again.
  ~GardenScreenRequestsTest() override {
    scene().Withdraw<garden::IGardenRequests>(&requests_);
    scene().Provide<garden::IGardenRequests>(&garden());
  }
  economy::GachaponManager& machine() {
    auto* machine = economy::GachaponManager::Instance(scene());
    // A fatal assertion cannot be used here, because gtest allows those only in functions that
    // return void.
    EXPECT_NE(machine, nullptr);
    return *machine;
  }

  bloomlet::testing::RecordingGardenRequests requests_;
};

TEST_F(GardenScreenRequestsTest, LeavingTheGardenClosesAnOpenSlotMachineAndTellsThePartner) {
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"back to login", [&] { screen().RestoreLogin(); }},
      {"focus regained",
       [&] {
         scene().SetApplicationFocus(false);
         scene().SetApplicationFocus(true);
       }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    screen().LoadGarden();
    machine().ShowGachapon(true);
    ASSERT_TRUE(engine::IsShown(scene(), "GachaponPanel"));
    // Forgets the requests sent while loading and opening, so that only those caused by leaving
    // are counted.
    requests_.Clear();
    leave();
    EXPECT_FALSE(engine::IsShown(scene(), "GachaponPanel"));
    EXPECT_EQ(requests_.CallsOf("SendCancelIcon").size(), 1u);

    // The second half repeats the same exit with the machine closed, where the partner must not be
    // told anything.
    screen().LoadGarden();
    requests_.Clear();
    leave();
    EXPECT_TRUE(requests_.CallsOf("SendCancelIcon").empty()) << "a closed machine tells nothing";
  }
}

TEST_F(GardenScreenRequestsTest, LoadingTheGardenPutsTheSlotMachineBackOnItsChoice) {
  garden().gardenInfo.byGachaCount = 2;
  machine().ShowGachapon(true);
  // Leaves the machine in the middle of its animation, with the recharge popup opened on top, as
  // the state that loading has to undo.
  machine().StartGacha();
  ASSERT_TRUE(engine::IsShown(scene(), "GachaponAnim"));
  ASSERT_FALSE(engine::IsShown(scene(), "GachaponChoice"));
  machine().ShowRechargeGachaPopup();

  // A count other than the first 2 shows that loading also redraws the number.
  garden().gardenInfo.byGachaCount = 5;
  screen().LoadGarden();
  EXPECT_TRUE(engine::IsShown(scene(), "GachaponChoice"));
  EXPECT_FALSE(engine::IsShown(scene(), "GachaponAnim"));
  EXPECT_FALSE(engine::IsShown(scene(), "GachaponRecharge"));
  EXPECT_EQ(Text("TxtGachaCount"), "5");
}

TEST_F(GardenScreenTest, LoggingOutClosesTheMenuTheActionAndTheSessionAndReturnsToLogin) {
  screen().LoadGarden();
  ASSERT_TRUE(engine::PressButton(scene(), "BtnMenu"));
  ASSERT_TRUE(engine::IsShown(scene(), "MenuBox"));
  auto* actions = field::ActionManager::Instance(scene());
  ASSERT_NE(actions, nullptr);
  // The action is set directly, as if watering were under way, so that logging out has one to
  // cancel.
  actions->actionState = field::ActionState::Water;
  actions->isAction = true;

  // Logging out takes three presses, from settings to logout to its confirmation; each must
  // succeed, or the checks below would test nothing.
  ASSERT_TRUE(engine::PressButton(scene(), "BtnSettings"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnLogout"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnConfirmLogout"));

  EXPECT_FALSE(engine::IsShown(scene(), "MenuBox"));
  EXPECT_EQ(actions->actionState, field::ActionState::Null);
  EXPECT_FALSE(actions->isAction);
  EXPECT_FALSE(garden().isConnected());
  EXPECT_FALSE(screen().isGardenLoaded());
  EXPECT_TRUE(client_->loginScreen().activeSelf());
  EXPECT_FALSE(engine::IsShown(scene(), "SettingsPanel"));
  EXPECT_EQ(client_->messageBox().message(), "Logged out successfully.");
}

TEST_F(GardenScreenTest, TheBackgroundOfAnUnknownIdFallsBackToTheFirstAndSaysSo) {
  auto* background = shell::BackgroundManager::Instance(scene());
  background->ChangeGardenBackground(305, false);
  EXPECT_EQ(background->shownSN(), 305);
  // The second argument decides whether a successful change is announced: false keeps 305 silent,
  // while true gives 306 its message.
  EXPECT_FALSE(client_->messageBox().isShown());
  background->ChangeGardenBackground(306, true);
  EXPECT_EQ(client_->messageBox().message(), "Garden background changed.");
  // An unknown id shows background 0 and is reported even though the announcement is off.
  background->ChangeGardenBackground(999, false);
  EXPECT_EQ(background->shownSN(), 0);
  EXPECT_EQ(client_->messageBox().message(), "Unable to locate background 999");
}

TEST_F(GardenScreenTest, TheMenuTogglesAndNoticesCloseIt) {
  ASSERT_TRUE(engine::PressButton(scene(), "BtnMenu"));
  EXPECT_TRUE(engine::IsShown(scene(), "MenuBox"));
  // The button lies in the open menu; pressing it shows the notice and closes the menu as well.
  ASSERT_TRUE(engine::PressButton(scene(), "BtnMaintenance"));
  EXPECT_FALSE(engine::IsShown(scene(), "MenuBox"));
  EXPECT_EQ(client_->messageBox().message(),
            "This function is being disabled by the Administrator.");
}

}  // namespace
}  // namespace bloomlet::scene
