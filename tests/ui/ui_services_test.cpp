/*
 * Exercises the small UI components one by one in the scene of UiTest. Each test builds its nodes,
 * runs frames by hand where needed and reads the result back from texts, sprite names, node names
 * or the log. Start runs with the first frame after a component is added, so checks that depend on
 * it come after a frame. Time is simulated, at 0.1 s per frame unless a test passes its own step,
 * which makes the expected percentages, rates and lifetimes predictable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log_capture.h"
#include "engine/animation_set.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/scene_loader.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widget_driver.h"
#include "ui/animation_killer.h"
#include "ui/animator_refresh.h"
#include "ui/clean_up.h"
#include "ui/fps_display.h"
#include "ui/help_manager.h"
#include "ui/loading_screen.h"
#include "ui/number.h"
#include "ui/version.h"
#include "ui_fixture.h"

namespace bloomlet::ui {
namespace {

using UiServicesTest = UiTest;

std::shared_ptr<const engine::Sprite> Pic(const std::string& name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, {1, 1}, {}});
}

// Accepts an unset image as well as an image without a sprite; both give the empty string.
std::string NameOf(const engine::Ref<engine::Image>& image) {
  return image && image->sprite() ? image->sprite()->name : "";
}

TEST_F(UiServicesTest, HelpPagesStayWithinTheirBounds) {
  HelpManager* help = nullptr;
  {
    const auto batch = scene_.DeferAwake();
    engine::Node& root = scene_.CreateNode("Help Manager");
    help = &root.AddComponent<HelpManager>();
    help->help = &scene_.CreateNode("Panel", &root);
    help->imgPage = &scene_.CreateNode("Page", &root).AddComponent<engine::Image>();
    help->imgPagination = &scene_.CreateNode("Dots", &root).AddComponent<engine::Image>();
    help->srPage = {Pic("p0"), Pic("p1"), Pic("p2")};
    help->srPagination = {Pic("d0"), Pic("d1")};  // one short: page 2 keeps the last dot
    help->btnPrevious = &scene_.CreateNode("Back", &root).AddComponent<engine::Button>();
    help->btnNext = &scene_.CreateNode("Next", &root).AddComponent<engine::Button>();
  }
  EXPECT_EQ(HelpManager::Instance(scene_), help);
  // The first frame runs Start, which takes maxPage from the three page sprites; NextPage is
  // bounded by it.
  Frames(1);
  EXPECT_EQ(help->maxPage, 3);
  help->OpenHelp(true);
  EXPECT_FALSE(help->btnPrevious->IsInteractable()) << "nothing before the first page";
  EXPECT_TRUE(help->btnNext->IsInteractable());
  help->PreviousPage();
  EXPECT_EQ(help->currentPage, 0);
  help->NextPage();
  EXPECT_TRUE(help->btnPrevious->IsInteractable());
  EXPECT_TRUE(help->btnNext->IsInteractable());
  // From page 1 the first call reaches page 2 and the second stays there, since 2 < 3 - 1 is
  // false.
  help->NextPage();
  help->NextPage();
  EXPECT_EQ(help->currentPage, 2);
  EXPECT_TRUE(help->btnPrevious->IsInteractable());
  EXPECT_FALSE(help->btnNext->IsInteractable()) << "nothing after the last page";
  EXPECT_EQ(NameOf(help->imgPage), "p2");
  EXPECT_EQ(NameOf(help->imgPagination), "d1");
  help->OpenHelp(false);
  EXPECT_FALSE(help->help->activeSelf());
  help->OpenHelp(true);
  EXPECT_EQ(NameOf(help->imgPage), "p0");

  // A scene keeps one HelpManager: adding a second removes its node with no frame needed, and the
  // first stays the instance.
  engine::Node& second = scene_.CreateNode("Second Help");
  second.AddComponent<HelpManager>();
  EXPECT_EQ(scene_.Find("Second Help"), nullptr);
  EXPECT_EQ(HelpManager::Instance(scene_), help);
}

TEST_F(UiServicesTest, NumberShowsItsDigitAndNamesItsNode) {
  engine::Node& node = scene_.CreateNode("Digit");
  node.AddComponent<engine::Image>();
  Number& number = node.AddComponent<Number>();
  for (int d = 0; d < 10; ++d) {
    number.number.push_back(Pic("digit" + std::to_string(d)));
  }
  number.SetNumber(3);  // no image taken yet
  EXPECT_EQ(node.name(), "Digit");
  // Only after this does SetNumber have an effect; the call above left even the node's name alone.
  number.Initialize();
  number.SetNumber(7);
  EXPECT_EQ(NameOf(number.image), "digit7");
  EXPECT_EQ(node.name(), "7");
  number.SetNumber(12);  // no such picture: only the name
  EXPECT_EQ(NameOf(number.image), "digit7");
  EXPECT_EQ(node.name(), "12");
  // With nine pictures left, SetNumber(1) changes nothing although picture 1 is still there, so
  // the name stays 12.
  number.number.pop_back();
  LogCapture log;
  number.Initialize();
  number.SetNumber(1);
  EXPECT_EQ(node.name(), "12");
  EXPECT_TRUE(log.Contains("[Number]"));
}

TEST_F(UiServicesTest, VersionShowsItselfOrLogsWithoutText) {
  engine::Node& label = scene_.CreateNode("Version");
  label.AddComponent<engine::Text>();
  label.AddComponent<Version>();
  scene_.CreateNode("Bare").AddComponent<Version>();
  LogCapture log;
  Frames(1);
  EXPECT_EQ(engine::ReadText(scene_, "Version"), "Version 1026");
  EXPECT_TRUE(log.Contains("[Version] Text component not found!"));
}

TEST_F(UiServicesTest, FpsAtSixtyShowsSixtyFourTimesASecond) {
  engine::Node& node = scene_.CreateNode("FPS");
  auto& text = node.AddComponent<engine::Text>();
  node.AddComponent<FPSDisplay>();
  std::vector<std::string> shown;
  // Sixty frames of 1/60 s make one second. Only changes of the text are kept, and the last must
  // be the measured rate.
  for (int i = 0; i < 60; ++i) {
    scene_.Frame(1.0 / 60);
    if (shown.empty() || shown.back() != text.text()) {
      shown.push_back(text.text());
    }
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "60.0 FPS");
  int refreshes = 0;
  auto& fps = *node.GetComponent<FPSDisplay>();
  fps.formatedString = "FPS: {value}";
  for (int i = 0; i < 60; ++i) {
    const std::string before = text.text();
    // Blanking the text before each frame makes a refresh visible even when the value is
    // unchanged; without a refresh the old text is put back. At a rate of 4, one second of frames
    // is expected to give 4 refreshes.
    text.SetText("");
    scene_.Frame(1.0 / 60);
    refreshes += text.text().empty() ? 0 : 1;
    if (text.text().empty()) {
      text.SetText(before);
    }
  }
  EXPECT_EQ(refreshes, 4);
  EXPECT_EQ(text.text(), "FPS: 60.0");
}

TEST_F(UiServicesTest, LoadingScreenShowsProgressUntilDone) {
  // Loading runs from the first frame on, so scene 1 has to be registered before the loop.
  scene_.loader().Register(
      1, [](engine::Scene& next) { next.CreateNode("Garden"); }, 4);
  engine::Node& node = scene_.CreateNode("Loading");
  auto& screen = node.AddComponent<LoadingScreen>();
  screen.txtLoading = &node.AddComponent<engine::Text>();
  std::vector<std::string> shown;
  for (int i = 0; i < 8; ++i) {
    scene_.Frame(0.016);
    shown.push_back(screen.txtLoading->text());
  }
  // The text climbs in steps of 25 and then stays at 75%: the end of the load shows in
  // operation->isDone(), not in a 100% text.
  EXPECT_EQ(shown, (std::vector<std::string>{"Loading.. 0%", "Loading.. 25%", "Loading.. 50%",
                                             "Loading.. 75%", "Loading.. 75%", "Loading.. 75%",
                                             "Loading.. 75%", "Loading.. 75%"}));
  ASSERT_TRUE(screen.operation && screen.operation->isDone());
  EXPECT_NE(scene_.loader().TakeLoadedScene()->Find("Garden"), nullptr);
}

TEST_F(UiServicesTest, AnimationKillerAndCleanUp) {
  engine::Node& effect = scene_.CreateNode("Effect");
  effect.AddComponent<AnimationKiller>();
  // A Ref turns false once its node is destroyed, so it can still be tested after the node is
  // gone.
  const engine::Ref<engine::Node> effectRef(effect);
  engine::Node& a = scene_.CreateNode("A");
  engine::Node& b = scene_.CreateNode("B");
  engine::Node& cleaner = scene_.CreateNode("Cleaner");
  // The null in the middle must not stop the cleaner from reaching b.
  cleaner.AddComponent<CleanUp>().itemsToClean = {&a, nullptr, &b};
  Frames(1);
  EXPECT_EQ(scene_.Find("A"), nullptr);
  EXPECT_EQ(scene_.Find("B"), nullptr);
  EXPECT_EQ(scene_.Find("Cleaner"), nullptr);
  Frames(2);  // started at 0.1 s: gone at 0.4 s
  EXPECT_TRUE(effectRef);
  Frames(1);
  EXPECT_FALSE(effectRef);
}

TEST_F(UiServicesTest, AnimatorRefreshKeepsCopiesInStepWithTheMaster) {
  // Its time stands still unless the test changes it, so a match shows that the copy took the
  // master's time instead of running on its own.
  struct FixedMaster : MasterAnimation {
    float time = 0.25f;
    float GetMasterAnimationTime() const override { return time; }
  };
  auto set = std::make_shared<const engine::AnimationSet>(
      *engine::AnimationSet::Parse("state Level1 2 loop\n", "plant"));
  engine::Node& plant = scene_.CreateNode("Plant");
  auto& animator = plant.AddComponent<engine::Animator>(set);
  animator.AddStateBehaviour("Level1", std::make_shared<AnimatorRefresh>(RefreshItem::plant));
  Frames(3);
  // Three frames make 0.3 s, which is 0.15 of a 2 s state.
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.15f);  // no master yet: runs freely
  FixedMaster master;
  scene_.Shared<MasterAnimations>().Set(RefreshItem::plant, &master);
  Frames(1);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
  // 1.75 is three quarters into the second loop; the whole loop drops out, which leaves 0.75.
  master.time = 1.75f;
  Frames(1);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.75f);
  // The scene holds a pointer to this local master, so it is cleared before the test returns.
  scene_.Shared<MasterAnimations>().Clear(RefreshItem::plant, &master);
  EXPECT_EQ(scene_.Shared<MasterAnimations>().Get(RefreshItem::plant), nullptr);
}

}  // namespace
}  // namespace bloomlet::ui
