#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::ui {

// When it starts, destroys every node of itemsToClean and then its own.
class CleanUp : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Node>> itemsToClean;

  void Start() override;
};

}  // namespace bloomlet::ui
