#include "shell/heart_mask.h"

#include "engine/node.h"

namespace bloomlet::shell {

void HeartMask::Start() {
  if (node().childCount() > 0) {
    content_ = &node().GetChild(0);
  }
  Follow();
}

void HeartMask::Update() {
  Follow();
}

void HeartMask::Follow() {
  if (!content_) {
    return;
  }
  const engine::Vec3 position = node().localPosition();
  if (placed_ && position == last_) {
    return;
  }
  content_->SetLocalPosition(engine::Vec3{-position.x, -position.y, -position.z});
  last_ = position;
  placed_ = true;
}

}  // namespace bloomlet::shell
