/*
 * Decides which camera draws a node and converts between screen pixels and world units. The main
 * camera sits in the scene's instance slot, filled in Awake and emptied in OnDestroy, while
 * enabling and disabling keep the list in Graphics that For searches. Shown and hidden subtrees
 * are stored as their roots only, so lookups climb from a node through its parents.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/graphics.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

Camera* Camera::main(const Scene& scene) {
  return scene.Instance<Camera>();
}

const Camera* Camera::For(const Node& node) {
  Scene& scene = node.scene();
  const Camera* main = Camera::main(scene);
  // Ancestors are the outer loop so that the nearest shown one decides; registration order matters
  // only between cameras showing the same node.
  for (const Node* n = &node; n != nullptr; n = n->parent()) {
    for (const Camera* camera : scene.graphics().cameras()) {
      if (camera != main && camera->Shows(*n)) {
        return camera;
      }
    }
  }
  return main;
}

void Camera::Show(Node& root) {
  shown_.emplace_back(root);
}

bool Camera::Shows(const Node& node) const {
  return std::any_of(shown_.begin(), shown_.end(),
                     [&node](const Ref<Node>& root) { return root.get() == &node; });
}

void Camera::SetHidden(Node& root, bool hidden) {
  // Erasing first keeps a root listed at most once, so a single call with false undoes repeated
  // hiding, and it drops dead references on the way.
  std::erase_if(hidden_, [&root](const Ref<Node>& r) { return !r || r.get() == &root; });
  if (hidden) {
    hidden_.emplace_back(root);
  }
}

bool Camera::Hides(const Node& node) const {
  if (hidden_.empty()) {
    return false;
  }
  for (const Node* n = &node; n != nullptr; n = n->parent()) {
    for (const Ref<Node>& root : hidden_) {
      if (root.get() == n) {
        return true;
      }
    }
  }
  return false;
}

void Camera::OnEnable() {
  scene().graphics().RegisterCamera(*this);
}

void Camera::OnDisable() {
  scene().graphics().UnregisterCamera(*this);
}

void Camera::Awake() {
  if (scene().Instance<Camera>() == nullptr) {
    scene().SetInstance<Camera>(this);
  }
}

void Camera::OnDestroy() {
  // Another camera's destruction must leave the slot alone. Once emptied, it stays so until some
  // camera next wakes.
  if (scene().Instance<Camera>() == this) {
    scene().SetInstance<Camera>(nullptr);
  }
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Application& app = scene().application();
  const float w = static_cast<float>(app.screenWidth());
  const float h = static_cast<float>(app.screenHeight());
  const float halfH = orthographicSize_;
  const float halfW = halfH * w / h;
  const Vec3 c = node().position();
  // On a 1280 x 720 screen with size 5, halfW is about 8.89, so pixel (1280, 360) lies 8.89 to the
  // right of the centre and level with it. WorldToScreen is the exact inverse, so change both
  // together.
  return {c.x + (screen.x / w - 0.5f) * 2 * halfW, c.y + (screen.y / h - 0.5f) * 2 * halfH,
          c.z + screen.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Application& app = scene().application();
  const float w = static_cast<float>(app.screenWidth());
  const float h = static_cast<float>(app.screenHeight());
  const float halfH = orthographicSize_;
  const float halfW = halfH * w / h;
  const Vec3 c = node().position();
  return {((world.x - c.x) / (2 * halfW) + 0.5f) * w, ((world.y - c.y) / (2 * halfH) + 0.5f) * h,
          world.z - c.z};
}

}  // namespace bloomlet::engine
