#pragma once

#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Camera;
class SpriteRenderer;
class Node;
struct Sprite;

// One picture to draw this frame.
struct DrawItem {
  const Sprite* sprite = nullptr;
  const Node* node = nullptr;
  Vec3 position;
  Vec2 size;
  Color tint;
  int order = 0;
  bool flipX = false;
  // The camera it is seen through (Camera::For); null without cameras.
  const Camera* camera = nullptr;
};

// The renderers and cameras of a scene, and the draw list built from them
// each frame: what other cameras show first, then what the main camera
// shows, each back to front by drawing order, ties in the order the
// renderers were enabled.
class Graphics {
 public:
  void Register(SpriteRenderer& renderer);
  void Unregister(SpriteRenderer& renderer);
  void RegisterCamera(const Camera& camera);
  void UnregisterCamera(const Camera& camera);
  // The enabled cameras, in the order they were enabled.
  const std::vector<const Camera*>& cameras() const { return cameras_; }

  // Frame step: rebuilds the draw list.
  void Collect();
  const std::vector<DrawItem>& drawList() const { return drawList_; }

 private:
  struct Slot {
    SpriteRenderer* renderer;
    std::uint64_t sequence;
  };
  std::vector<Slot> renderers_;
  std::uint64_t nextSequence_ = 0;
  std::vector<DrawItem> drawList_;
  std::vector<const Camera*> cameras_;
};

}  // namespace bloomlet::engine
