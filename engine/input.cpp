/*
 * Turns queued mouse and touch events into pointer callbacks on the nodes that own hit areas. The
 * public calls only append to the queue, and Process later replays it in order through Apply,
 * which updates the button masks and touch list and drives the pointer steps. Those steps share
 * the hovered and pressed areas, which Unregister clears so that no callback goes to an area that
 * has left. The hit test picks one winner by comparing each candidate with the best so far.
 */
#include "engine/input.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/log.h"
#include "engine/box_hit_area.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

namespace {

// Button n owns bit n of the masks, so button 2 gives 4. A number outside 0 to 31 gives 0, which
// makes the queries answer false and leaves the masks unchanged.
std::uint32_t Bit(int button) {
  return button >= 0 && button < 32 ? (1u << button) : 0u;
}

using PointerCall = void (Component::*)();

// Calls one pointer callback on the components of the area's node. A null area is accepted, so
// callers can pass "nothing hovered" or "nothing pressed" straight in.
void Send(BoxHitArea* area, PointerCall call) {
  if (area == nullptr) {
    return;
  }
  Node& node = area->node();
  // The handlers run over a copy of the list, because one that adds or removes components would
  // otherwise invalidate the iteration.
  std::vector<Component*> targets;
  for (const auto& c : node.components()) {
    targets.push_back(c.get());
  }
  for (Component* c : targets) {
    // Checked just before each call, not while copying: an earlier handler in this loop may have
    // destroyed or disabled a later component.
    if (c->destroyed() || !c->enabled()) {
      continue;
    }
    // A handler that throws a standard exception is logged by node name, and the remaining
    // components still get the call.
    try {
      (c->*call)();
    } catch (const std::exception& e) {
      Log::Error("[" + node.name() + "] Pointer handler failed: " + e.what());
    }
  }
}

// Whether `a` is painted after `b` in the node tree (a child after its
// parent, a later sibling's subtree after an earlier one's).
bool PaintedAfter(const Node& a, const Node& b) {
  std::vector<const Node*> pathA;
  std::vector<const Node*> pathB;
  for (const Node* n = &a; n != nullptr; n = n->parent()) {
    pathA.push_back(n);
  }
  for (const Node* n = &b; n != nullptr; n = n->parent()) {
    pathB.push_back(n);
  }
  // The paths run from node to root, so walking them in reverse starts at the root and skips the
  // ancestors both share. For a at root/0/5 and b at root/1/0 the walk stops at siblings 0 and 1,
  // and a is not after b, whatever lies deeper.
  auto ia = pathA.rbegin();
  auto ib = pathB.rbegin();
  while (ia != pathA.rend() && ib != pathB.rend() && *ia == *ib) {
    ++ia;
    ++ib;
  }
  // One path ran out, so one node is an ancestor of the other, or they are the same node. The same
  // node gives false, which keeps this a strict ordering.
  if (ia == pathA.rend() || ib == pathB.rend()) {
    return ib == pathB.rend() && ia != pathA.rend();  // a lies inside b
  }
  return (*ia)->GetSiblingIndex() > (*ib)->GetSiblingIndex();
}

}  // namespace

void Input::MouseMove(Vec2 screen) {
  queue_.push_back({Kind::Move, 0, screen});
}
void Input::MouseMoveWorld(Vec2 world) {
  // Converted when queued, not when handled, so a camera move in between does not shift the screen
  // point.
  MouseMove(WorldToScreen(world));
}
void Input::MouseDown(int button) {
  queue_.push_back({Kind::Down, button, {}});
}
void Input::MouseUp(int button) {
  queue_.push_back({Kind::Up, button, {}});
}

void Input::ClickWorld(Vec2 world) {
  MouseMoveWorld(world);
  MouseDown(0);
  MouseUp(0);
}

void Input::TouchBegin(int fingerId, Vec2 screen) {
  queue_.push_back({Kind::TouchBegin, fingerId, screen});
}
void Input::TouchBeginWorld(int fingerId, Vec2 world) {
  TouchBegin(fingerId, WorldToScreen(world));
}
void Input::TouchMove(int fingerId, Vec2 screen) {
  queue_.push_back({Kind::TouchMove, fingerId, screen});
}
void Input::TouchMoveWorld(int fingerId, Vec2 world) {
  TouchMove(fingerId, WorldToScreen(world));
}
void Input::TouchEnd(int fingerId) {
  queue_.push_back({Kind::TouchEnd, fingerId, {}});
}
void Input::TouchCancel(int fingerId) {
  queue_.push_back({Kind::TouchCancel, fingerId, {}});
}

void Input::Cancel() {
  queue_.push_back({Kind::Cancel, 0, {}});
}

bool Input::GetMouseButton(int button) const {
  return (held_ & Bit(button)) != 0;
}
bool Input::GetMouseButtonUp(int button) const {
  return (up_ & Bit(button)) != 0;
}

Vec2 Input::ScreenToWorld(Vec2 screen) const {
  if (const Camera* camera = Camera::main(scene_)) {
    const Vec3 w = camera->ScreenToWorld({screen.x, screen.y, 0});
    return {w.x, w.y};
  }
  return screen;
}

Vec2 Input::WorldToScreen(Vec2 world) const {
  if (const Camera* camera = Camera::main(scene_)) {
    const Vec3 s = camera->WorldToScreen({world.x, world.y, 0});
    return {s.x, s.y};
  }
  return world;
}

BoxHitArea* Input::HitTest(Vec2 world) const {
  return HitTestScreen(WorldToScreen(world));
}

// Each area is tested in the world space of the camera that shows it, so one screen point can map
// to different world points. The rules form a chain in which a later one counts only when all
// earlier ones tie.
BoxHitArea* Input::HitTestScreen(Vec2 screen) const {
  const Camera* main = Camera::main(scene_);
  // With at most one camera the lookup per node is skipped and the main camera, which may be null,
  // serves all areas.
  const bool manyCameras = scene_.graphics().cameras().size() > 1;
  const Slot* best = nullptr;
  bool bestMain = false;
  float bestZ = 0;
  for (const Slot& slot : areas_) {
    const Camera* camera = manyCameras ? Camera::For(slot.area->node()) : main;
    if (camera != nullptr && camera->Hides(slot.area->node())) {
      continue;
    }
    Vec2 world = screen;
    if (camera != nullptr) {
      const Vec3 w = camera->ScreenToWorld({screen.x, screen.y, 0});
      world = {w.x, w.y};
    }
    if (!slot.area->Contains(world)) {
      continue;
    }
    const bool isMain = camera == main;
    const float z = slot.area->node().position().z;
    const int order = slot.area->order();
    bool better = best == nullptr;
    if (!better) {
      const Node& node = slot.area->node();
      const Node& bestNode = best->area->node();
      // Camera outranks order: an area of order 0 under the main camera beats one of order 5 under
      // another.
      if (isMain != bestMain) {
        better = isMain;
      } else if (order != best->area->order()) {
        better = order > best->area->order();
      } else if (z != bestZ) {
        better = z < bestZ;
      } else if (&node != &bestNode) {
        better = PaintedAfter(node, bestNode);
      } else {
        // Two areas on the same node tie on tree position, so the one registered later wins.
        better = slot.sequence > best->sequence;
      }
    }
    if (better) {
      best = &slot;
      bestMain = isMain;
      bestZ = z;
    }
  }
  return best == nullptr ? nullptr : best->area;
}

void Input::Register(BoxHitArea& area) {
  areas_.push_back(Slot{&area, nextSequence_++});
}

void Input::Unregister(BoxHitArea& area) {
  std::erase_if(areas_, [&area](const Slot& s) { return s.area == &area; });
  // Clearing these keeps a later move or release from calling into an area that is gone. It gets
  // no exit or release callback.
  if (hovered_ == &area) {
    hovered_ = nullptr;
  }
  if (pressed_ == &area) {
    pressed_ = nullptr;
  }
}

void Input::PointerMove(Vec2 screen) {
  mouse_ = screen;
  BoxHitArea* now = HitTestScreen(screen);
  if (now == hovered_) {
    return;
  }
  BoxHitArea* left = hovered_;
  // Updated before any handler runs, so handlers see the new hover state and an Unregister during
  // the exit callback can clear it.
  hovered_ = now;
  Send(left, &Component::OnPointerExit);
  // The exit handler may have disabled the new area.
  if (hovered_ == now) {
    Send(now, &Component::OnPointerEnter);
  }
}

void Input::PointerDown() {
  // Hit-tests again at the last position, since areas may have moved or appeared under a resting
  // pointer.
  PointerMove(mouse_);
  pressed_ = hovered_;
  Send(pressed_, &Component::OnPointerDown);
}

void Input::PointerUp() {
  BoxHitArea* target = pressed_;
  // Cleared first, so pressed() is already null while the release handlers run.
  pressed_ = nullptr;
  Send(target, &Component::OnPointerUp);
  // Released over the area that took the press: a click.
  if (target != nullptr && target == hovered_) {
    Send(target, &Component::OnPointerClick);
  }
}

bool Input::IsPointerFinger(int fingerId) const {
  return !touches_.empty() && touches_.front().fingerId == fingerId;
}

void Input::Apply(const Event& event) {
  switch (event.kind) {
    case Kind::Move:
      PointerMove(event.screen);
      break;
    case Kind::Down:
      // A repeated press of a held button is ignored, and so is a release without a press below.
      // Only button 0 drives the pointer.
      if ((held_ & Bit(event.id)) == 0) {
        held_ |= Bit(event.id);
        if (event.id == 0) {
          PointerDown();
        }
      }
      break;
    case Kind::Up:
      if ((held_ & Bit(event.id)) != 0) {
        held_ &= ~Bit(event.id);
        up_ |= Bit(event.id);
        if (event.id == 0) {
          PointerUp();
        }
      }
      break;
    case Kind::TouchBegin: {
      // An ended touch stays listed until the next Process, so a finger landing in the same frame
      // as the first one lifts does not count as first.
      const bool first = touches_.empty();
      touches_.push_back(Touch{event.id, event.screen, TouchPhase::Began});
      if (first) {
        // Set before PointerDown, which reads the position from here.
        mouse_ = event.screen;
        held_ |= 1u;
        PointerDown();
      }
      break;
    }
    case Kind::TouchMove:
      for (Touch& t : touches_) {
        if (t.fingerId == event.id && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled) {
          t.position = event.screen;
          t.phase = TouchPhase::Moved;
        }
      }
      if (IsPointerFinger(event.id)) {
        PointerMove(event.screen);
      }
      break;
    case Kind::TouchEnd:
    case Kind::TouchCancel:
      for (Touch& t : touches_) {
        if (t.fingerId == event.id && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled) {
          t.phase = event.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
          if (&t == &touches_.front()) {
            held_ &= ~1u;
            up_ |= 1u;
            PointerUp();
          }
          break;
        }
      }
      break;
    case Kind::Cancel:
      onCancel();
      break;
  }
}

// Old state is aged before new events apply: touches that ended last frame go, the rest become
// Stationary, and up_ holds releases for one frame only. A press and release handled together
// leave GetMouseButton false and GetMouseButtonUp true.
void Input::Process() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
  }
  up_ = 0;
  std::vector<Event> events;
  // Events that handlers queue land in the emptied queue_ and wait for the next Process.
  events.swap(queue_);
  for (const Event& e : events) {
    Apply(e);
  }
}

}  // namespace bloomlet::engine
