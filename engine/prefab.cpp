/*
 * Builds a prefab's subtree; the local batch object must outlive the builder call, since its
 * destructor triggers the waking.
 */
#include "engine/prefab.h"

#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

Node& Prefab::Instantiate(Node& parent) const {
  Scene& scene = parent.scene();
  const auto batch = scene.DeferAwake();
  Node& node = scene.CreateNode(name_, &parent);
  if (builder_) {
    builder_(node);
  }
  return node;
}

}  // namespace bloomlet::engine
