/*
 * Waits for the pointer to rest, then places and shows the tooltip box. Update restarts the wait
 * and hides the box on movement, a press or a change of area; otherwise it calls Show once the
 * delay has passed. While shown_ is set, later frames return early, so the box is not laid out
 * again until Hide clears it.
 */
#include "engine/tooltip.h"

#include <algorithm>

#include "engine/box_hit_area.h"
#include "engine/clock.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::engine {

void TooltipView::Update() {
  const Input& input = scene().input();
  BoxHitArea* area = input.hovered();
  const Vec2 pointer = input.mousePosition();
  const double now = scene().clock().time();
  const bool moved = pointer.x != restingAt_.x || pointer.y != restingAt_.y;
  if (area != restingOn_ || moved || input.GetMouseButton(0) || input.touchCount() > 0) {
    restingOn_ = area;
    restingAt_ = pointer;
    restSince_ = now;
    Hide();
    return;
  }
  if (area == nullptr || shown_ || now - restSince_ < delay) {
    return;
  }
  if (auto* tooltip = area->node().GetComponent<Tooltip>();
      tooltip != nullptr && tooltip->enabled() && !tooltip->text.empty()) {
    Show(*tooltip, input.ScreenToWorld(pointer));
  }
}

void TooltipView::Show(Tooltip& tooltip, Vec2 pointer) {
  if (!body || !words) {
    return;
  }
  words->SetText(tooltip.text);
  const float fontSize = static_cast<float>(words->fontSize());
  // An estimate from the byte count: 10 bytes at font size 20 with the default padding give 10 *
  // 20 * 0.55 + 20 = 130 wide and 40 high.
  const Vec2 size{static_cast<float>(tooltip.text.size()) * fontSize * charWidth + 2 * padding,
                  fontSize + 2 * padding};
  if (back) {
    back->SetSize(size);
  }
  // Below and to the right of the pointer; flipped where that would leave
  // the bounds or hug their lower edge.
  Vec2 centre{pointer.x + offset.x + size.x / 2, pointer.y + offset.y};
  if (bounds.x > 0 && centre.x + size.x / 2 > bounds.x) {
    centre.x = pointer.x - offset.x - size.x / 2;
  }
  // Flips when less than one box height would remain beneath the box: one 40 high flips once its
  // centre is below y = 60.
  if (centre.y - size.y / 2 < size.y) {
    centre.y = pointer.y - offset.y;
  }
  if (bounds.y > 0) {
    centre.y = std::min(centre.y, bounds.y - size.y / 2);
  }
  // Runs after the flip, so a box that fits on neither side starts at x = 0.
  centre.x = std::max(centre.x, size.x / 2);
  body->SetPosition({centre.x, centre.y, body->position().z});
  body->SetActive(true);
  shown_ = &tooltip;
}

void TooltipView::Hide() {
  shown_ = nullptr;
  if (body && body->activeSelf()) {
    body->SetActive(false);
  }
}

}  // namespace bloomlet::engine
