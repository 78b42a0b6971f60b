/*
 * Exercises the services a scene offers (notifications, scene loading, the draw list and audio)
 * together with number and date formatting, random ranges and prefabs. Time moves only through
 * Scene::Frame, so notifications, loading and sounds progress by exactly the seconds a test passes
 * in. Results are read from records the services keep, such as shown notifications, played sounds
 * and the draw list, and not from any real output.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "base/log_capture.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/format.h"
#include "engine/graphics.h"
#include "engine/node.h"
#include "engine/notifications.h"
#include "engine/prefab.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/sprite_renderer.h"

namespace bloomlet::engine {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(Notifications, ScheduleFiresWithTheClockAndCancels) {
  Scene scene;
  // A fixed wall time makes the due times below independent of the machine's clock.
  scene.clock().SetWallTime(system_clock::from_time_t(1'700'000'000));
  Notifications& n = scene.notifications();
  LogCapture log;
  // The id 0 stands for a failed send, here because the channel is not registered yet.
  EXPECT_EQ(n.Send({"nowhere", "t", "x", scene.clock().Now()}), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "channel \"nowhere\" is not registered"));

  n.RegisterChannel({"vex_twf_notification", "VEX Garden", "VEX TWF Notifications",
                     NotificationImportance::High});
  const auto now = scene.clock().Now();
  const int late = n.Send({"vex_twf_notification", "VEX Garden", "late", now + seconds(440)});
  const int early = n.Send({"vex_twf_notification", "VEX Garden", "early", now + seconds(10)});
  const int cancelled = n.Send({"vex_twf_notification", "VEX Garden", "no", now + seconds(5)});
  // Ids rise in the order of sending, not of due time: "late" was sent first and has the smaller
  // id.
  EXPECT_GT(early, late);
  EXPECT_TRUE(n.Cancel(cancelled));
  // An id can be cancelled once. After that it is unknown and the call returns false.
  EXPECT_FALSE(n.Cancel(cancelled));
  ASSERT_NE(n.FindScheduled(late), nullptr);
  EXPECT_EQ(n.FindScheduled(late)->notification.text, "late");

  scene.Frame(9.9);
  EXPECT_TRUE(n.shown().empty());
  // The clock is now 509.9 seconds on, past both 10 and 440. One long frame shows everything that
  // fell due, sorted by due time and not by order of sending.
  scene.Frame(500);
  ASSERT_EQ(n.shown().size(), 2u);
  EXPECT_EQ(n.shown()[0].notification.text, "early");
  EXPECT_EQ(n.shown()[1].notification.text, "late");
  EXPECT_TRUE(n.scheduled().empty());
  n.RemoveShown();
  EXPECT_TRUE(n.shown().empty());
}

TEST(Format, GroupedAndFixedRoundHalfToEven) {
  struct Case {
    double value;
    int decimals;
    const char* grouped;
    const char* fixed;
  };
  // Exact ties go to the even neighbour: 999.5 gives 1000 but 998.5 gives 998, and 60.25 gives
  // 60.2. A value that rounds to zero loses its sign, so -0.4 prints as "0".
  const Case cases[] = {
      {1234567, 0, "1,234,567", "1234567"},
      {0, 0, "0", "0"},
      {999.5, 0, "1,000", "1000"},
      {998.5, 0, "998", "998"},
      {-1234.5, 0, "-1,234", "-1234"},
      {-0.4, 0, "0", "0"},
      {59.95, 1, "60.0", "60.0"},
      {60.25, 1, "60.2", "60.2"},
      {1234.5678, 2, "1,234.57", "1234.57"},
      {100, 0, "100", "100"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGrouped(c.value, c.decimals), c.grouped) << c.value;
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.fixed) << c.value;
  }
  // The smallest 64-bit value has no positive counterpart, so a formatter that simply negates it
  // would overflow. It is written as a subtraction because the literal 9223372036854775808 does
  // not fit the signed type.
  EXPECT_EQ(FormatGrouped(std::int64_t{-9223372036854775807 - 1}), "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatGrouped(std::int64_t{1000}), "1,000");
}

TEST(Format, LocalDatesAndPlaceholders) {
  const char* old = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer that getenv returned. Afterwards
  // the pointer is only compared with null.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("TZ", "Asia/Bangkok", 1);
  ::tzset();
  const std::int64_t t = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  // Bangkok is seven hours ahead of UTC, so 22:13:20 on the 14th becomes 05:13:20 on the 15th.
  EXPECT_EQ(FormatLocalTime(t, "dd MMM yyyy - HH:mm:ss"), "15 Nov 2023 - 05:13:20");
  EXPECT_EQ(FormatLocalTime(t, "MM/dd/yyyy HH:mm:ss"), "11/15/2023 05:13:20");
  EXPECT_EQ(FormatLocalTime(system_clock::from_time_t(t), "HH:mm:ss"), "05:13:20");
  // An unset variable is removed again rather than set to an empty text, so later tests see the
  // environment as it was.
  if (old != nullptr) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  EXPECT_EQ(FormatText("Version {0}", {"1026"}), "Version 1026");
  // Placeholders pick arguments by index, so they may come in any order. An index without an
  // argument and a name that is no number stay in the text unchanged.
  EXPECT_EQ(FormatText("{1} of {0}, {2} {x}", {"a", "b"}), "b of a, {2} {x}");
}

TEST(Random, SeededRangesRepeatAndStayInBounds) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 200; ++i) {
    // The upper bound is excluded, so the draws are 3, 4 or 5. Both generators must draw equally
    // often to stay in step.
    const int v = a.Range(3, 6);
    EXPECT_EQ(v, b.Range(3, 6));
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
  }
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(SceneLoader, ReportsProgressOverFramesThenHandsOverTheScene) {
  Scene scene;
  // The last argument spreads the load over 4 frames, so progress rises by 0.25 a frame. The
  // function fills the new scene, not the one that is running.
  scene.loader().Register(
      1, [](Scene& next) { next.CreateNode("Garden"); }, 4);
  LogCapture log;
  EXPECT_EQ(scene.loader().LoadSceneAsync(9), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 9 is not in the build"));
  const auto op = scene.loader().LoadSceneAsync(1);
  ASSERT_TRUE(op);
  std::vector<float> progress;
  while (!op->isDone()) {
    scene.Frame(0.016);
    progress.push_back(op->progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  // Taking the scene hands over its ownership, so a second call has nothing left to give.
  auto next = scene.loader().TakeLoadedScene();
  ASSERT_TRUE(next);
  EXPECT_NE(next->Find("Garden"), nullptr);
  EXPECT_FALSE(scene.loader().TakeLoadedScene());
}

TEST(Graphics, DrawListIsBackToFrontOfVisibleSprites) {
  Scene scene;
  auto sprite = std::make_shared<Sprite>(Sprite{"tile", {1, 0.5f}, {}});
  Node& back = scene.CreateNode("Back");
  // The list is sorted by rising order value: the node with 1 is drawn before this one with 4,
  // although it was created later.
  back.AddComponent<SpriteRenderer>(sprite, 4);
  Node& front = scene.CreateNode("Front");
  front.SetLocalScale({2, 2, 1});
  front.AddComponent<SpriteRenderer>(sprite, 1).SetColor(Color::FromBytes(175, 175, 175, 175));
  // A renderer without a sprite adds nothing to the list, and neither does an inactive node or a
  // disabled renderer.
  scene.CreateNode("Empty").AddComponent<SpriteRenderer>();
  Node& hidden = scene.CreateNode("Hidden");
  hidden.AddComponent<SpriteRenderer>(sprite);
  hidden.SetActive(false);
  Node& off = scene.CreateNode("Off");
  off.AddComponent<SpriteRenderer>(sprite).SetEnabled(false);
  scene.Frame(0.016);
  const auto& list = scene.graphics().drawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].node, &front);
  // The 1 x 0.5 sprite is scaled by 2 on both axes.
  EXPECT_EQ(list[0].size, (Vec2{2, 1}));
  EXPECT_FLOAT_EQ(list[0].tint.a, 175 / 255.0f);
  EXPECT_EQ(list[1].node, &back);
  scene.Destroy(back);
  scene.Frame(0.016);
  EXPECT_EQ(scene.graphics().drawList().size(), 1u);
}

TEST(AudioSource, PlaysForTheClipLengthAndIsRecorded) {
  Scene scene;
  auto clip = std::make_shared<AudioClip>(AudioClip{"water", 0.5, {}});
  AudioSource& source = scene.CreateNode("Player").AddComponent<AudioSource>();
  // Playing without a clip does nothing and leaves no record, so the count below is 2 and not 3.
  source.Play();  // no clip yet
  source.SetClip(clip);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  scene.Frame(0.4);
  EXPECT_TRUE(source.isPlaying());
  // 0.4 + 0.1 reaches the clip length of 0.5, and reaching it already counts as finished.
  scene.Frame(0.1);
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot(clip);
  ASSERT_EQ(scene.audio().played().size(), 2u);
  EXPECT_EQ(scene.audio().played()[0].source, "Player");
  EXPECT_TRUE(scene.audio().played()[1].oneShot);
}

TEST(Prefab, FieldsAreSetBeforeComponentsWake) {
  struct Needs : Component {
    int value = 0;
    // Starts at -1 so that a missed Awake can be told from one that saw the default value 0.
    int seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
  };
  Scene scene;
  // The prefab holds back waking until this function returns. If AddComponent woke the component
  // at once, Awake would see 0 instead of 7.
  const Prefab prefab("Digit", [](Node& root) { root.AddComponent<Needs>().value = 7; });
  Node& copy = prefab.Instantiate(scene.Root());
  EXPECT_EQ(copy.name(), "Digit");
  EXPECT_EQ(copy.GetComponent<Needs>()->seenAtAwake, 7);
}

}  // namespace
}  // namespace bloomlet::engine
