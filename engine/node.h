#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Scene;

// One object of the scene tree: a name, a tag, an active flag, ordered
// children, a local position and scale (no rotation), and its components.
// Nodes are made and destroyed only through their Scene.
class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  Scene& scene() const { return *scene_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Waking, enabling and disabling the components below as they change.
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  // Expires when the node is destroyed (see Ref).
  std::weak_ptr<void> lifeToken() const;

  // Null for the root.
  Node* parent() const { return parent_; }
  // Moves this node to the end of `parent`'s children. With
  // `keepWorldPosition` the world position and scale stay the same.
  // Refused (false) for the root, a destroyed node, or a parent inside this
  // node's own subtree.
  bool SetParent(Node& parent, bool keepWorldPosition = false);
  std::size_t childCount() const { return children_.size(); }
  Node& GetChild(std::size_t index) const { return *children_.at(index); }
  std::vector<Node*> children() const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Node& ancestor) const;  // also true for itself

  // A direct child by name, or a descendant by a path of names ("a/b/c").
  // Inactive nodes are found too. Null when absent.
  Node* FindChild(std::string_view name) const;
  Node* Find(std::string_view path) const;
  // Names from the root's child down to this node ("Canvas/Panel/Button").
  std::string Path() const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  // World position and scale (the parent chain applied).
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;

  // Adds a component built from `args`. On a node active in the hierarchy
  // it wakes at once, unless the scene defers waking (Scene::DeferAwake).
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }

  // The first live component of type T (or derived), or null.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (!c->destroyed()) {
        if (auto* found = dynamic_cast<T*>(c.get())) {
          return found;
        }
      }
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (!c->destroyed()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
          found.push_back(t);
        }
      }
    }
    return found;
  }
  // This node first, then its descendants depth first in child order;
  // inactive nodes only with `includeInactive`.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) {
      return nullptr;
    }
    if (T* found = GetComponent<T>()) {
      return found;
    }
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(includeInactive, found);
    return found;
  }
  // This node first, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
      if (T* found = n->GetComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  Node(Scene& scene, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void CollectActivityChanges(bool parentActive, std::vector<Node*>& changed);

  template <typename T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& found) const {
    if (!includeInactive && !activeInHierarchy_) {
      return;
    }
    for (T* t : GetComponents<T>()) {
      found.push_back(t);
    }
    for (const auto& child : children_) {
      child->CollectInChildren<T>(includeInactive, found);
    }
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  mutable std::shared_ptr<char> life_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace bloomlet::engine
