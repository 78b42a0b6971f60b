#pragma once

#include <string>

namespace bloomlet {
class Dispatcher;
}

namespace bloomlet::engine {

class Node;
class Scene;

// Behaviour attached to a node. The scene calls Awake when the component is
// added (or when its node first becomes active), Start before the first frame
// the component sees, Update once per frame while the component is enabled and
// its node active in the hierarchy, OnDestroy when it or its node is destroyed,
// and OnApplicationFocus when the app gains or loses focus.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  Scene& scene() const;
  // The queue the scene drains once per frame on the main thread.
  bloomlet::Dispatcher& dispatcher() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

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
};

}  // namespace bloomlet::engine
