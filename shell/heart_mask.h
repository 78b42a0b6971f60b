#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::shell {

// A moving mask whose content stays still: whenever the node has moved, its
// first child is put at the node's negated local position.
class HeartMask : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 protected:
  void Follow();

 private:
  engine::Ref<engine::Node> content_;
  engine::Vec3 last_;
  bool placed_ = false;
};

// The same, also while the scene is being edited; headless scenes are never
// edited, so it behaves as HeartMask.
class HeartMaskEditMode : public HeartMask {};

}  // namespace bloomlet::shell
