#pragma once

#include "engine/component.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

// The singleton rule, scoped to one scene, for any component type T:
// ClaimInstance makes `self` the scene's instance when none is set and
// returns true; otherwise it sets `*isDuplicate` (before anything is
// destroyed), destroys self's node and returns false. ReleaseInstance clears
// the instance when it is `self`.
template <typename T>
bool ClaimInstance(T& self, bool* isDuplicate = nullptr) {
  Scene& scene = self.scene();
  if (scene.template Instance<T>() != nullptr && scene.template Instance<T>() != &self) {
    if (isDuplicate != nullptr) {
      *isDuplicate = true;
    }
    scene.Destroy(self.node());
    return false;
  }
  scene.template SetInstance<T>(&self);
  return true;
}

template <typename T>
void ReleaseInstance(T& self) {
  if (self.scene().template Instance<T>() == &self) {
    self.scene().template SetInstance<T>(nullptr);
  }
}

// The rule as a base: the first T to wake in a scene becomes that scene's
// instance; a second destroys its own node; destroying the instance clears
// it. Reach it with T::Instance(scene) or scene.Instance<T>(). Subclasses put
// their wake and destroy work in OnAwake / OnDestroyed.
template <typename T>
class Singleton : public Component {
 public:
  static T* Instance(const Scene& scene) { return scene.Instance<T>(); }

  void Awake() override {
    if (!ClaimInstance(static_cast<T&>(*this), &isDuplicate_)) {
      return;
    }
    OnAwake();
  }

  void OnDestroy() override {
    if (isDuplicate_) {
      return;
    }
    OnDestroyed();
    ReleaseInstance(static_cast<T&>(*this));
  }

 protected:
  // What the component does when it wakes as the instance, and when the
  // instance is destroyed.
  virtual void OnAwake() {}
  virtual void OnDestroyed() {}

 private:
  bool isDuplicate_ = false;
};

}  // namespace bloomlet::engine
