#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"

namespace bloomlet {
class Dispatcher;
}

namespace bloomlet::engine {

class Node;
class Scene;

using TimerId = std::uint64_t;
using RoutineId = std::uint64_t;

// Behaviour attached to a node. The scene calls:
// - Awake once, when the component is added to a node that is active in the
//   hierarchy, or when its node first becomes so (see Scene::DeferAwake);
// - OnEnable / OnDisable whenever it becomes or stops being enabled on a node
//   active in the hierarchy (OnEnable right after Awake);
// - Start once, before the first Update it gets;
// - Update once per frame while it is enabled and its node active;
// - OnDestroy when it or its node is destroyed (only if it had woken);
// - OnApplicationFocus when the app gains or loses focus (active and enabled);
// - the pointer calls when the node's BoxHitArea is entered, left, pressed
//   or released (Input), and OnPointerClick when a widget node is tapped.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  // Added to a node yet (false while being built).
  bool attached() const { return node_ != nullptr; }
  Scene& scene() const;
  // The queue the scene drains once per frame on the main thread.
  bloomlet::Dispatcher& dispatcher() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its node active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  // Expires when the component is destroyed (see Ref).
  std::weak_ptr<void> lifeToken() const;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

  // Delayed and repeating calls owned by this component, on scene time. They
  // keep running while the node is inactive and end when the component is
  // destroyed. A name lets a call be cancelled or queried by it.
  TimerId Invoke(std::function<void()> fn, double delaySeconds);
  TimerId Invoke(const std::string& name, std::function<void()> fn, double delaySeconds);
  TimerId InvokeRepeating(const std::string& name, std::function<void()> fn, double delaySeconds,
                          double periodSeconds);
  void CancelInvoke();
  void CancelInvoke(TimerId id);
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Routines owned by this component. They stop when it is destroyed or its
  // node becomes inactive; starting one on an inactive component logs a
  // warning and returns 0.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

 protected:
  Component() = default;

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledCalled_ = false;  // OnEnable was the last of OnEnable/OnDisable
  mutable std::shared_ptr<char> life_;
};

}  // namespace bloomlet::engine
