#pragma once

// One scene: its node tree, its singleton instances, its main-thread queue,
// its clock, timers and every engine service. Nothing here is process-wide,
// so two scenes in one process (two clients in one test) never see each
// other's state.

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/dispatcher.h"
#include "engine/interface_registry.h"

namespace bloomlet::engine {

class Node;
class Component;
class Clock;
class Timers;
class Input;
class Graphics;
class Resources;
class StoredSettings;
class Audio;
class Random;
class Application;
class Notifications;
class SceneLoader;
class Backend;

class Scene {
 public:
  // Resources come from `resourceRoot` (empty: Resources::DefaultRoot()).
  explicit Scene(std::filesystem::path resourceRoot = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& Root();
  const Node& Root() const;
  // A new active node at the end of `parent`'s children (the root when null).
  Node& CreateNode(const std::string& name, Node* parent = nullptr);
  // Destroys `node`, its children and their components: each woken
  // component gets OnDisable (when enabled) and OnDestroy, its timers and
  // routines end, and the subtree leaves the tree at once. The memory is
  // freed after the current frame, so this is safe from a component of that
  // node. The root cannot be destroyed (its children can).
  void Destroy(Node& node);
  // Destroys one component the same way.
  void Destroy(Component& component);
  // Destroys `node` after `delaySeconds` of scene time (unless it is gone).
  void Destroy(Node& node, double delaySeconds);

  // Finds by a path of names from the root ("Canvas/Panel/Button"), or by
  // name anywhere (depth first, child order) when the path has no '/'.
  // Inactive nodes are found too. Null when absent.
  Node* Find(const std::string& path) const;
  Node* FindWithTag(const std::string& tag) const;
  std::vector<Node*> FindAllWithTag(const std::string& tag) const;

  // While a DeferAwake guard lives, components added or activated wait; when
  // the last guard ends they wake (Awake, then OnEnable) in the order they
  // were added. Use it to build a subtree and set its fields before its
  // components wake.
  class AwakeBatch {
   public:
    explicit AwakeBatch(Scene& scene);
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

   private:
    Scene& scene_;
  };
  [[nodiscard]] AwakeBatch DeferAwake() { return AwakeBatch(*this); }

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

  // The interfaces the scene's components provide each other (see
  // InterfaceRegistry); scene.Find<I>() is null when I is not provided.
  template <typename I>
  void Provide(I* provider) {
    interfaces_.Provide<I>(provider);
  }
  template <typename I>
  void Withdraw(I* provider) {
    interfaces_.Withdraw<I>(provider);
  }
  template <typename I>
  I* Find() const {
    return interfaces_.Find<I>();
  }
  template <typename I, typename F>
  bool Use(F&& call) const {
    return interfaces_.Use<I>(static_cast<F&&>(call));
  }

  // One T per scene, made on first use and destroyed with the scene (after
  // its nodes). For scene-wide state of later layers that must not be global.
  template <typename T>
  T& Shared() {
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_shared<T>();
    }
    return *static_cast<T*>(slot.get());
  }

  // Thread-safe; everything else of the scene is main thread only.
  bloomlet::Dispatcher& dispatcher() { return dispatcher_; }
  Clock& clock();
  const Clock& clock() const;
  Timers& timers();
  Input& input();
  Graphics& graphics();
  Resources& resources();
  // Opened on first use at StoredSettings::DefaultPath() unless
  // UseSettingsFile named another file first. Any thread may use it.
  StoredSettings& settings();
  void UseSettingsFile(const std::filesystem::path& file);
  Audio& audio();
  Random& random();
  Application& application();
  const Application& application() const;
  Notifications& notifications();
  SceneLoader& loader();
  Backend& backend();
  // Replaces the headless backend (a window, a sound device).
  void SetBackend(std::unique_ptr<Backend> backend);

  // One frame of `deltaSeconds`: the clock advances; the backend's input and
  // then the queued pointer events are handled; Start of new components;
  // Update; the dispatcher drain; due delayed calls; routines; due
  // notifications and scene loads; drawing; then destroyed objects are freed.
  void Frame(double deltaSeconds);
  void SetApplicationFocus(bool hasFocus);

 private:
  friend class Node;
  friend class Component;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<std::type_index, void*> instances_;
  InterfaceRegistry interfaces_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
  bloomlet::Dispatcher dispatcher_;
};

}  // namespace bloomlet::engine
