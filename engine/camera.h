#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Node;
class Scene;

// An orthographic camera looking along +z from its node's position, showing
// `orthographicSize` world units above and below its centre over the
// application's screen. The first camera to wake is the scene's main camera
// until it is destroyed.
//
// A camera given subtrees (Show) draws them under everything the main
// camera draws, and takes the pointer there only where nothing of the main
// camera's does; the main camera draws every other node.
class Camera : public Component {
 public:
  static Camera* main(const Scene& scene);
  // The camera that draws `node`: the enabled camera showing its nearest
  // shown ancestor (or itself), else the main camera; null without one.
  static const Camera* For(const Node& node);

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 0 ? size : orthographicSize_; }

  void Show(Node& root);
  bool Shows(const Node& node) const;
  // Leaves the subtree under `root` out of this camera's picture and out of
  // the pointer's reach (or brings it back); its nodes keep running.
  void SetHidden(Node& root, bool hidden);
  // `node` or one of its ancestors is hidden from this camera.
  bool Hides(const Node& node) const;

  // Screen pixels from the bottom-left, z = distance in front of the camera.
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float orthographicSize_ = 5;
  std::vector<Ref<Node>> shown_;
  std::vector<Ref<Node>> hidden_;
};

}  // namespace bloomlet::engine
