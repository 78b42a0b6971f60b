#pragma once

#include "engine/component.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Scene;

// An orthographic camera looking along +z from its node's position, showing
// `orthographicSize` world units above and below its centre over the
// application's screen. The first camera to wake is the scene's main camera
// until it is destroyed.
class Camera : public Component {
 public:
  static Camera* main(const Scene& scene);

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 0 ? size : orthographicSize_; }

  // Screen pixels from the bottom-left, z = distance in front of the camera.
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  float orthographicSize_ = 5;
};

}  // namespace bloomlet::engine
