/*
 * Feeds mouse, touch and camera calls into a scene and checks which nodes hear of them. The
 * fixture lays out three tiles whose probes append to one journal, so an expected journal fixes
 * both the receivers and the order of events. Mouse and touch calls only queue, so a test has to
 * run Scene::Frame before it reads the journal or a button. HitTest and the camera conversions
 * answer at once from the current positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/box_hit_area.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {
namespace {

// Holds the journal by reference, so the probes of several nodes write into one list and their
// relative order can be compared.
class PointerProbe : public Component {
 public:
  explicit PointerProbe(std::vector<std::string>& j) : j_(j) {}
  void OnPointerEnter() override { j_.push_back(node().name() + ".enter"); }
  void OnPointerExit() override { j_.push_back(node().name() + ".exit"); }
  void OnPointerDown() override { j_.push_back(node().name() + ".down"); }
  void OnPointerUp() override { j_.push_back(node().name() + ".up"); }

 private:
  std::vector<std::string>& j_;
};

// A row of 1 x 1 tiles centred at x = 0, 1, 2 and y = 0.
class InputTest : public ::testing::Test {
 protected:
  // The tiles are T0, T1 and T2. T0 covers x from -0.5 to 0.5 and T1 from 0.5 to 1.5, so
  // neighbours share an edge.
  InputTest() {
    for (int x = 0; x < 3; ++x) {
      Node& tile = scene_.CreateNode(std::string("T").append(std::to_string(x)));
      tile.SetLocalPosition({static_cast<float>(x), 0, 0});
      tile.AddComponent<BoxHitArea>(Vec2{1, 1});
      tile.AddComponent<PointerProbe>(j_);
    }
  }
  Input& input() { return scene_.input(); }

  Scene scene_;
  std::vector<std::string> j_;
};

TEST_F(InputTest, HoverPressAndReleaseGoToTheRightAreas) {
  input().MouseMoveWorld({0, 0});
  input().MouseDown();
  // Inside T1, off its centre. Queued moves are replayed one by one rather than merged, which is
  // why T1 is entered and left within a single frame.
  input().MouseMoveWorld({1.1f, 0.2f});
  input().MouseMoveWorld({2, 0});
  input().MouseUp();
  EXPECT_TRUE(j_.empty());  // queued until the frame
  scene_.Frame(0.016);
  // The release goes to the area that took the press.
  EXPECT_EQ(j_, (std::vector<std::string>{"T0.enter", "T0.down", "T0.exit", "T1.enter", "T1.exit",
                                          "T2.enter", "T0.up"}));
  EXPECT_FALSE(input().GetMouseButton(0));
  // The up flag lasts for the frame that handled the release and is gone after the next one.
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  scene_.Frame(0.016);
  EXPECT_FALSE(input().GetMouseButtonUp(0));
}

TEST_F(InputTest, MovingOffEveryAreaExitsAndInactiveAreasTakeNothing) {
  scene_.Find("T1")->SetActive(false);
  input().MouseMoveWorld({0, 0});
  input().MouseMoveWorld({1, 0});  // T1 is off
  input().MouseMoveWorld({0, 5});  // nothing there
  input().ClickWorld({1, 0});
  scene_.Frame(0.016);
  EXPECT_EQ(j_, (std::vector<std::string>{"T0.enter", "T0.exit"}));
}

TEST_F(InputTest, OverlapGoesToHigherOrderThenNearer) {
  Node& top = scene_.CreateNode("Top");
  // Top lies behind T0 (z 5 against 0) and still wins, because order is compared before depth.
  // Near has the same order as T2 and wins with the smaller z, -1 against 0.
  top.SetLocalPosition({0, 0, 5});
  top.AddComponent<BoxHitArea>(Vec2{1, 1}).SetOrder(1);
  top.AddComponent<PointerProbe>(j_);
  Node& near = scene_.CreateNode("Near");
  near.SetLocalPosition({2, 0, -1});
  near.AddComponent<BoxHitArea>(Vec2{1, 1});
  near.AddComponent<PointerProbe>(j_);
  EXPECT_EQ(input().HitTest({0, 0}), top.GetComponent<BoxHitArea>());
  EXPECT_EQ(input().HitTest({2, 0}), near.GetComponent<BoxHitArea>());
  // x = 0.5 touches Top, T0 and T1 at once, and the higher order decides. Below, y = 0.6 is past
  // the half height of 0.5.
  EXPECT_EQ(input().HitTest({0.5f, 0}), top.GetComponent<BoxHitArea>());  // edges count
  EXPECT_EQ(input().HitTest({0, 0.6f}), nullptr);
}

TEST_F(InputTest, FirstTouchDrivesThePointerAndCancelEndsIt) {
  input().TouchBeginWorld(7, {0, 0});
  input().TouchBeginWorld(8, {2, 0});  // a second finger moves nothing
  input().TouchMoveWorld(7, {1, 0});
  scene_.Frame(0.016);
  EXPECT_EQ(input().touchCount(), 2);
  // The touch began and moved before the same frame, and the later phase is the one reported.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_TRUE(input().GetMouseButton(0));
  input().TouchCancel(7);
  scene_.Frame(0.016);
  // A cancelled touch stays listed for the frame that handles it. The next frame drops it, and
  // finger 8 is left.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  scene_.Frame(0.016);
  EXPECT_EQ(input().touchCount(), 1);
  EXPECT_EQ(j_, (std::vector<std::string>{"T0.enter", "T0.down", "T0.exit", "T1.enter", "T0.up"}));
}

TEST(Camera, ScreenAndWorldRoundTripAroundTheCameraCentre) {
  Scene scene;
  scene.application().SetScreenSize(1000, 500);
  Node& cam = scene.CreateNode("Main Camera");
  cam.SetLocalPosition({10.3f, 0, -10});
  Camera& camera = cam.AddComponent<Camera>();
  camera.SetOrthographicSize(5);
  EXPECT_EQ(Camera::main(scene), &camera);
  // The z of a screen point is the distance from the camera: -10 + 10 = 0. The middle of a 1000 x
  // 500 screen maps to the camera's own x and y.
  const Vec3 centre = camera.ScreenToWorld({500, 250, 10});
  EXPECT_FLOAT_EQ(centre.x, 10.3f);
  EXPECT_FLOAT_EQ(centre.y, 0);
  EXPECT_FLOAT_EQ(centre.z, 0);
  // 500 pixels cover 10 units of height, so 50 pixels make a unit and x = 10.3 - 500 / 50 = 0.3.
  // Screen y = 0 is the bottom edge, hence -5.
  const Vec3 corner = camera.ScreenToWorld({0, 0, 0});
  EXPECT_NEAR(corner.x, 0.3f, 1e-5);  // half width = 5 * 1000 / 500
  EXPECT_FLOAT_EQ(corner.y, -5);
  const Vec3 back = camera.WorldToScreen({0.3f, -5, -10});
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  scene.Destroy(cam);
  EXPECT_EQ(Camera::main(scene), nullptr);
}

}  // namespace
}  // namespace bloomlet::engine
