#pragma once

// Declared contract of the scene; the engine layer implements and extends it.
// Later layers code against these names.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "base/dispatcher.h"

namespace bloomlet::engine {

class Node;
class Clock;
class Timers;

// One scene: its node tree, its singleton instances, its main-thread queue,
// its clock and timers. Nothing here is process-wide, so two scenes in one
// process (two partners in one test) never see each other's state.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& Root();
  // A new active node under `parent` (the root when null).
  Node& CreateNode(const std::string& name, Node* parent = nullptr);
  // Destroys `node`, its children and their components (OnDestroy on each).
  // Safe to call from a component of that node during a frame.
  void Destroy(Node& node);
  // Finds by path of names from the root ("Canvas/Login/Button"), or by name
  // anywhere when the path has no '/'. Null when absent.
  Node* Find(const std::string& path) const;

  template <typename T>
  T* Instance() const {
    const auto it = instances_.find(std::type_index(typeid(T)));
    return it == instances_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <typename T>
  void SetInstance(T* instance) {
    if (instance == nullptr) {
      instances_.erase(std::type_index(typeid(T)));
    } else {
      instances_[std::type_index(typeid(T))] = instance;
    }
  }

  bloomlet::Dispatcher& dispatcher() { return dispatcher_; }
  Clock& clock();
  Timers& timers();

  // One frame of `deltaSeconds`: input, Start of new components, Update,
  // the dispatcher drain, due delayed calls and routines, drawing.
  void Frame(double deltaSeconds);
  void SetApplicationFocus(bool hasFocus);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<std::type_index, void*> instances_;
  bloomlet::Dispatcher dispatcher_;
};

}  // namespace bloomlet::engine
