/*
 * Follows animation from its text form to the picture on screen. AnimationSet::Parse turns lines
 * of text into parameters, states, transitions, events and frame lists, or reports why it cannot.
 * An Animator built on such a set moves only as Scene::Frame passes time: a test sets parameters,
 * runs frames, then reads the state, the normalized time and the events received. Beside a
 * SpriteRenderer the animator also picks the picture to show.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/log_capture.h"
#include "engine/animation_set.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"

namespace bloomlet::engine {
namespace {

// A state gives its name, its length in seconds and perhaps loop; with no default line, the first
// one, Idle, is where the animator starts. An exit transition waits for the end of its state, and
// * stands for any state. Event times are fractions of the length, so Blink at 0.5 comes one
// second into the two seconds of Shown.
constexpr const char* kSet = R"(
# a button that opens and closes
param Action bool
param Level int 1
param Poke trigger
state Idle 1.0 loop
state Open 0.5
state Shown 2.0 loop
state Big 1.0
transition Idle -> Open when Action
transition Open -> Shown exit
transition Shown -> Idle when !Action
transition * -> Big when Poke and Level >= 3
event Open 1.0 FinishAnimation
event Shown 0.5 Blink
)";

// Uses EXPECT_TRUE because the ASSERT macros need a function returning void. A parse failure is
// therefore reported and null returned.
std::shared_ptr<const AnimationSet> Set(const char* text = kSet) {
  std::string error;
  auto set = AnimationSet::Parse(text, "test", &error);
  EXPECT_TRUE(set) << error;
  return set ? std::make_shared<const AnimationSet>(*set) : nullptr;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : animator_(scene_.CreateNode("A").AddComponent<Animator>(Set())) {
    // Events and state ends share one list so that a test can check their order; ends carry the
    // prefix "end:".
    animator_.animationEvent.Add([this](const std::string& e) { events_.push_back(e); });
    animator_.stateEnded.Add([this](const std::string& s) { events_.push_back("end:" + s); });
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      scene_.Frame(dt);
    }
  }
  // Must stay above animator_: members are built in declaration order, and animator_ is created on
  // a node of this scene.
  Scene scene_;
  Animator& animator_;
  std::vector<std::string> events_;
};

TEST_F(AnimatorTest, AdvancesWithTheClockAndLoops) {
  EXPECT_EQ(animator_.currentState(), "Idle");
  Frames(5);
  // Five frames of 0.1 s are half of Idle's one second.
  EXPECT_FLOAT_EQ(animator_.normalizedTime(), 0.5f);
  Frames(10);
  // The time does not wrap on a loop: the whole part counts finished rounds, and the end is
  // reported once for the single round completed.
  EXPECT_FLOAT_EQ(animator_.normalizedTime(), 1.5f);
  EXPECT_EQ(events_, (std::vector<std::string>{"end:Idle"}));
  animator_.SetSpeed(2);
  // At double speed half a second moves the state by a whole length, from 1.5 to 2.5.
  Frames(5);
  EXPECT_FLOAT_EQ(animator_.normalizedTime(), 2.5f);
}

TEST_F(AnimatorTest, ParameterDrivenTransitionsEventsAndEnds) {
  animator_.SetBool("Action", true);
  scene_.Frame(0.1);
  EXPECT_EQ(animator_.currentState(), "Open");
  Frames(5);  // Open lasts 0.5 s, then Shown by its exit
  EXPECT_EQ(animator_.currentState(), "Shown");
  // The event at 1.0 comes before the end of the same state. Idle is not listed, since it was left
  // by a transition before its length was over.
  EXPECT_EQ(events_, (std::vector<std::string>{"FinishAnimation", "end:Open"}));
  // About one second of the two that Shown lasts, enough to reach Blink at 0.5.
  Frames(10);
  EXPECT_EQ(events_.back(), "Blink");
  // This transition has a condition and no exit, so it cuts Shown short instead of waiting for its
  // end.
  animator_.SetBool("Action", false);
  scene_.Frame(0.1);
  EXPECT_EQ(animator_.currentState(), "Idle");
}

// A trigger reads like a bool and stays set while the other condition of its transition fails.
// Poke waits a frame with Level 1, then fires and is cleared once Level is 3.
TEST_F(AnimatorTest, TriggerIsConsumedOnlyWhenItsTransitionFires) {
  animator_.SetTrigger("Poke");
  scene_.Frame(0.1);
  EXPECT_EQ(animator_.currentState(), "Idle");  // Level is still 1
  EXPECT_TRUE(animator_.GetBool("Poke"));
  animator_.SetInteger("Level", 3);
  scene_.Frame(0.1);
  EXPECT_EQ(animator_.currentState(), "Big");
  EXPECT_FALSE(animator_.GetBool("Poke"));
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeAndUnknownState) {
  animator_.Play("Shown", 1.25f);  // looping: the fraction
  EXPECT_EQ(animator_.currentState(), "Shown");
  EXPECT_FLOAT_EQ(animator_.normalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(animator_.currentStateLength(), 2.0f);
  LogCapture log;
  // An unknown name is only warned about and leaves the running state alone.
  animator_.Play("Nowhere");
  EXPECT_EQ(animator_.currentState(), "Shown");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Nowhere\""));
}

TEST_F(AnimatorTest, ReplacingTheSetResetsParametersAndState) {
  animator_.SetInteger("Level", 4);
  // A parameter that the set does not declare is still stored, until the set is replaced.
  animator_.SetInteger("Undeclared", 9);
  EXPECT_EQ(animator_.GetInteger("Undeclared"), 9);
  animator_.SetController(Set("param Level int 2\nstate Grow 3\n"));
  EXPECT_EQ(animator_.currentState(), "Grow");
  // Neither the 4 set earlier nor the old default of 1 survives; the new set's default applies.
  EXPECT_EQ(animator_.GetInteger("Level"), 2);
  EXPECT_FALSE(animator_.HasParameter("Undeclared"));
}

TEST_F(AnimatorTest, StateBehaviourRunsWhileItsStateRuns) {
  struct Counter : StateBehaviour {
    int enter = 0, update = 0, exit = 0;
    void OnStateEnter(Animator&, const std::string&) override { ++enter; }
    void OnStateUpdate(Animator&, const std::string&) override { ++update; }
    void OnStateExit(Animator&, const std::string&) override { ++exit; }
  };
  auto counter = std::make_shared<Counter>();
  animator_.AddStateBehaviour("Open", counter);
  Frames(3);
  // The behaviour is tied to Open, so frames spent in Idle do not reach it.
  EXPECT_EQ(counter->update, 0);
  animator_.SetBool("Action", true);
  // The first of these frames both enters Open and updates it, hence one entry but three updates.
  Frames(3);
  EXPECT_EQ(counter->enter, 1);
  EXPECT_EQ(counter->update, 3);
  // Open lasts 0.5 s, so these frames carry it past its end, and it is left once.
  Frames(5);
  EXPECT_EQ(counter->exit, 1);
}

// Each text breaks one rule and is paired with a fragment of the expected message. Line numbers in
// the messages count from 1.
TEST(AnimationSetText, BadLinesSayWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "no states"},
      {"state A 1\nstate A 2\n", "line 2: state \"A\" declared twice"},
      {"state A -1\n", "line 1: bad state length \"-1\""},
      {"state A 1\ntransition A -> B when X\n", "names an unknown state"},
      {"state A 1\ntransition A -> A\n", "needs \"exit\" or conditions"},
      {"state A 1\ntransition A -> A when X >=\n", "bad condition"},
      {"param P colour\nstate A 1\n", "unknown parameter type"},
      {"state A 1\nevent B 1 E\n", "event E names an unknown state"},
      {"state A 1\nwiggle\n", "line 2: unknown item \"wiggle\""},
      {"state A 1\ndefault B\n", "default state \"B\" is not declared"},
      {"state A 1\nframes A P0 P1\n", "line 2: frames needs"},
      {"state A 1\nframes A :\n", "line 2: frames needs"},
      {"state A 1\nframes A if X : P0\n", "line 2: frames needs"},
      {"state A 1\nframes B : P0\n", "frames name an unknown state B"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimationSet::Parse(c.text, "x", &error)) << c.text;
    // Looks for a fragment, so the wording around it may change without breaking the test.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

// A renderer beside the animator shows the running state's frames, spread
// over its length; the first list whose conditions hold wins.
TEST(AnimatorFrames, StateFramesFollowTimeAndConditions) {
  std::string error;
  // Fall is used in a condition without a param line, and the text still parses. The Dry list
  // stands before the plain one for Sway, because an unconditional list placed first would always
  // win.
  auto parsed = AnimationSet::Parse(
      "param Dry bool\nstate Sway 1.0 loop\nstate Drop 0.5\n"
      "transition Sway -> Drop when Fall\n"
      "frames Sway when Dry : dry0 dry1\nframes Sway : a0 a1 a2 a3\nframes Drop : d0 d1\n",
      "t", &error);
  ASSERT_TRUE(parsed) << error;
  std::map<std::string, std::shared_ptr<const Sprite>> pictures;
  for (AnimationFrames& frames : parsed->frames) {
    for (const std::string& name : frames.pictures) {
      pictures[name] = std::make_shared<const Sprite>(Sprite{name, {1, 1}, ""});
      // Fills in by hand one sprite for each picture name, in the same order, instead of loading
      // files.
      frames.sprites.push_back(pictures[name]);
    }
  }
  Scene scene;
  Node& node = scene.CreateNode("Plant");
  auto& renderer = node.AddComponent<SpriteRenderer>();
  // The animator gets a copy of the set, so the sprites have to be in place before this line.
  auto& animator = node.AddComponent<Animator>(std::make_shared<const AnimationSet>(*parsed));
  const auto shown = [&] { return renderer.sprite() ? renderer.sprite()->name : "none"; };
  // The first picture is there as soon as the animator is added, before any frame.
  EXPECT_EQ(shown(), "a0");
  // Four pictures over one second give each a quarter: 0.25 is a1, 0.75 is a3, 1.0 wraps to a0 and
  // 1.5 is a2.
  const std::vector<std::pair<double, std::string>> steps = {
      {0.25, "a1"}, {0.5, "a3"}, {0.25, "a0"}, {0.5, "a2"}};
  for (const auto& [dt, picture] : steps) {
    scene.Frame(dt);
    EXPECT_EQ(shown(), picture) << "at " << animator.normalizedTime();
  }
  animator.SetBool("Dry", true);
  scene.Frame(0.25);
  // The time is now 1.75; its fraction 0.75 falls in the second half, and so on the second of the
  // two dry pictures.
  EXPECT_EQ(shown(), "dry1");
  // A state that does not loop stays on its last frame.
  animator.SetBool("Fall", true);
  // Short enough to enter Drop without passing d0, which covers its first quarter second.
  scene.Frame(0.01);
  EXPECT_EQ(shown(), "d0");
  scene.Frame(2.0);
  EXPECT_EQ(shown(), "d1");
  // Switched off, it leaves the picture to others.
  animator.SetEnabled(false);
  renderer.SetSprite(pictures["a0"]);
  scene.Frame(0.25);
  EXPECT_EQ(shown(), "a0");
}

// Asks only that both sets load; their contents are not checked.
TEST(AnimationSetText, ShippedExamplesLoad) {
  Resources resources;
  for (const char* path : {"Animations/Example/Pulse", "Animations/Example/Popup"}) {
    EXPECT_NE(resources.LoadAnimationSet(path), nullptr) << path;
  }
}

}  // namespace
}  // namespace bloomlet::engine
