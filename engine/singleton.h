#pragma once

#include "engine/component.h"
#include "engine/scene.h"

namespace bloomlet::engine {

// The singleton rule, scoped to one scene: the first T to wake in a scene
// becomes that scene's instance; a second destroys its own node; destroying
// the instance clears it. Reach it with T::Instance(scene) or
// scene.Instance<T>().
template <typename T>
class Singleton : public Component {
 public:
  static T* Instance(const Scene& scene) { return scene.Instance<T>(); }

  void Awake() override {
    if (scene().template Instance<T>() != nullptr) {
      isDuplicate_ = true;
      scene().Destroy(node());
      return;
    }
    scene().template SetInstance<T>(static_cast<T*>(this));
    OnAwake();
  }

  void OnDestroy() override {
    if (isDuplicate_) {
      return;
    }
    OnDestroyed();
    if (scene().template Instance<T>() == this) {
      scene().template SetInstance<T>(nullptr);
    }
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
