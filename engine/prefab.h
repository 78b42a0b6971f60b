#pragma once

#include <functional>
#include <string>

namespace bloomlet::engine {

class Node;

// A template of a subtree, made in code: Instantiate makes a node named like
// the prefab and runs the builder on it, with waking deferred until the
// builder is done, so the components' fields are set before they wake.
class Prefab {
 public:
  using Builder = std::function<void(Node& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}

  explicit operator bool() const { return static_cast<bool>(builder_); }
  const std::string& name() const { return name_; }

  // A new copy at the end of `parent`'s children. An empty prefab makes a
  // bare node.
  Node& Instantiate(Node& parent) const;

 private:
  std::string name_;
  Builder builder_;
};

}  // namespace bloomlet::engine
