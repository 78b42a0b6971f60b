#pragma once

#include <cstdint>
#include <vector>

#include "base/event.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Scene;
class BoxHitArea;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels from the bottom-left
  TouchPhase phase = TouchPhase::Began;
};

// Touch and mouse input of a scene, and pointer dispatch to box hit areas.
//
// Events are queued (by tests, scripts or the backend) and handled at the
// start of the next frame, in order. The mouse and the first touch drive one
// pointer: moving it over a hit area sends OnPointerEnter to the components
// of that area's node and OnPointerExit to the one it left; a press sends
// OnPointerDown to the area under it; the release sends OnPointerUp to the
// area that got the press, wherever the pointer is then, and OnPointerClick
// too when the pointer is still over it. Screen positions are
// pixels from the bottom-left; world positions go through the main camera
// (1 pixel = 1 unit without one). A hit area of a subtree that another
// camera shows is tested through that camera, below the main camera's.
class Input {
 public:
  explicit Input(Scene& scene) : scene_(scene) {}

  void MouseMove(Vec2 screen);
  void MouseMoveWorld(Vec2 world);
  void MouseDown(int button = 0);
  void MouseUp(int button = 0);
  // Move there, press and release the first button, in one frame.
  void ClickWorld(Vec2 world);

  void TouchBegin(int fingerId, Vec2 screen);
  void TouchBeginWorld(int fingerId, Vec2 world);
  void TouchMove(int fingerId, Vec2 screen);
  void TouchMoveWorld(int fingerId, Vec2 world);
  void TouchEnd(int fingerId);
  void TouchCancel(int fingerId);
  // The user asks to back out of what is under way (a desktop's Escape or
  // right-click); raises onCancel when handled.
  void Cancel();

  bloomlet::Event<> onCancel;

  // State after this frame's events.
  Vec2 mousePosition() const { return mouse_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began; `index` must be below touchCount().
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  BoxHitArea* hovered() const { return hovered_; }
  BoxHitArea* pressed() const { return pressed_; }

  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // The topmost enabled hit area under the screen point: the main camera's
  // before other cameras', then the highest order, then nearest the camera
  // (smallest z), then the one painted last (later in the node tree).
  BoxHitArea* HitTestScreen(Vec2 screen) const;
  // The same at the screen point where the main camera sees `world`.
  BoxHitArea* HitTest(Vec2 world) const;

  // Frame step: applies the queued events.
  void Process();

  void Register(BoxHitArea& area);
  void Unregister(BoxHitArea& area);

 private:
  enum class Kind { Move, Down, Up, TouchBegin, TouchMove, TouchEnd, TouchCancel, Cancel };
  struct Event {
    Kind kind;
    int id = 0;  // button or finger
    Vec2 screen;
  };
  struct Slot {
    BoxHitArea* area;
    std::uint64_t sequence;
  };

  void PointerMove(Vec2 screen);
  void PointerDown();
  void PointerUp();
  void Apply(const Event& event);
  bool IsPointerFinger(int fingerId) const;

  Scene& scene_;
  std::vector<Event> queue_;
  Vec2 mouse_;
  std::uint32_t held_ = 0;
  std::uint32_t up_ = 0;
  std::vector<Touch> touches_;
  std::vector<Slot> areas_;
  std::uint64_t nextSequence_ = 0;
  BoxHitArea* hovered_ = nullptr;
  BoxHitArea* pressed_ = nullptr;
};

}  // namespace bloomlet::engine
