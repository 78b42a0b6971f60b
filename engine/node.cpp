/*
 * Maintains the scene tree, its cached activity flags and its world transforms, and tells the
 * scene about attached components and activity changes. A parent owns its children, while parent_
 * and scene_ are plain back pointers. activeInHierarchy_ is stored and pushed down the tree by
 * RefreshActive; world position and scale are instead worked out up the parent chain on each call.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/scene_impl.h"

namespace bloomlet::engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

// The token is made on first request, and life_ remains its owner because callers get only a
// weak_ptr. A destroyed node gives an expired one, even while its memory still exists.
std::weak_ptr<void> Node::lifeToken() const {
  if (destroyed_) {
    return {};
  }
  if (!life_) {
    life_ = std::make_shared<char>();
  }
  return life_;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.node_ = this;
  components_.push_back(std::move(component));
  // The component is still owned here, so the reference AddComponent returns stays valid, but it
  // is marked destroyed and the scene never hears of it.
  if (destroyed_) {
    c.destroyed_ = true;
    return;
  }
  scene_->impl_->Attached(c);
}

void Node::SetActive(bool active) {
  if (active == activeSelf_ || destroyed_) {
    return;
  }
  activeSelf_ = active;
  RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

void Node::CollectActivityChanges(bool parentActive, std::vector<Node*>& changed) {
  const bool now = parentActive && activeSelf_;
  // Flags below depend on this one, so if it stays the same the subtree needs no visit.
  if (activeInHierarchy_ == now) {
    return;
  }
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (const auto& child : children_) {
    child->CollectActivityChanges(now, changed);
  }
}

void Node::RefreshActive(bool parentActive) {
  // Every flag first, then the components, so that a component waking sees
  // the whole subtree as it now is.
  std::vector<Node*> changed;
  CollectActivityChanges(parentActive, changed);
  for (Node* n : changed) {
    // A component woken or disabled earlier in this loop may have destroyed this node.
    if (!n->destroyed_) {
      scene_->impl_->ActivationChanged(*n);
    }
  }
}

bool Node::SetParent(Node& parent, bool keepWorldPosition) {
  // IsChildOf is also true for the node itself, so this refuses self-parenting as well as cycles.
  if (parent_ == nullptr || destroyed_ || parent.destroyed_ || parent.scene_ != scene_ ||
      parent.IsChildOf(*this)) {
    return false;
  }
  // Both values depend on parent_, so they must be read before it changes.
  const Vec3 worldPos = position();
  const Vec3 worldScale = lossyScale();
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = &parent;
  parent.children_.push_back(std::move(self));
  if (keepWorldPosition) {
    const Vec3 ps = parent.lossyScale();
    // World scale 6 under a parent of scale 2 becomes local 3. An axis where the parent has scale
    // 0 keeps its local value, as no division is possible.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : localScale_.x,
                   ps.y != 0 ? worldScale.y / ps.y : localScale_.y,
                   ps.z != 0 ? worldScale.z / ps.z : localScale_.z};
    SetPosition(worldPos);
  }
  RefreshActive(parent.activeInHierarchy_);
  return true;
}

std::vector<Node*> Node::children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) {
    out.push_back(c.get());
  }
  return out;
}

std::size_t Node::GetSiblingIndex() const {
  if (parent_ == nullptr) {
    return 0;
  }
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) {
      return i;
    }
  }
  return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) {
    return;
  }
  auto& siblings = parent_->children_;
  const std::size_t from = GetSiblingIndex();
  // The index is the final place, counted with this node already taken out: in a, b, c, moving a
  // to 1 gives b, a, c. Larger values mean the end.
  const std::size_t to = std::min(index, siblings.size() - 1);
  std::unique_ptr<Node> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_ != nullptr) {
    SetSiblingIndex(parent_->children_.size() - 1);
  }
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (n == &ancestor) {
      return true;
    }
  }
  return false;
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) {
      return c.get();
    }
  }
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "/a//b" finds the same node as "a/b".
    if (!part.empty()) {
      at = at->FindChild(part);
      if (at == nullptr) {
        return nullptr;
      }
    }
    if (slash == std::string_view::npos) {
      break;
    }
    path.remove_prefix(slash + 1);
  }
  // A path without names, such as "" or "/", gives null rather than this node.
  return at == this ? nullptr : const_cast<Node*>(at);
}

std::string Node::Path() const {
  std::vector<const Node*> chain;
  // The root is left out, so its own path is empty.
  for (const Node* n = this; n != nullptr && n->parent_ != nullptr; n = n->parent_) {
    chain.push_back(n);
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) {
      path += '/';
    }
    path += (*it)->name_;
  }
  return path;
}

// With the parent at 10 and scale 2, local 3 lies at 10 + 2 * 3 = 16.
Vec3 Node::position() const {
  if (parent_ == nullptr) {
    return localPosition_;
  }
  return parent_->position() + Scale(parent_->lossyScale(), localPosition_);
}

// The inverse of position(): 16 under that parent gives (16 - 10) / 2 = 3. An axis with parent
// scale 0 keeps its local value.
void Node::SetPosition(Vec3 world) {
  if (parent_ == nullptr) {
    localPosition_ = world;
    return;
  }
  const Vec3 base = parent_->position();
  const Vec3 s = parent_->lossyScale();
  const Vec3 d = world - base;
  localPosition_ = {s.x != 0 ? d.x / s.x : localPosition_.x,
                    s.y != 0 ? d.y / s.y : localPosition_.y,
                    s.z != 0 ? d.z / s.z : localPosition_.z};
}

Vec3 Node::lossyScale() const {
  if (parent_ == nullptr) {
    return localScale_;
  }
  return Scale(parent_->lossyScale(), localScale_);
}

}  // namespace bloomlet::engine
