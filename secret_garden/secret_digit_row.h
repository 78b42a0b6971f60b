#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {

// Numbers drawn as a row of digit pictures under a holder, whose first child
// (an icon or a sign) stays; spare digits wait in a pool.
class SecretDigitRow {
 public:
  // A node with an Image and a ui::Number.
  engine::Prefab digitTemplate;
  engine::Ref<engine::Node> poolParent;
  std::vector<engine::Ref<engine::Node>> pool;

  // The holder's digits go back to the pool.
  void Clear(engine::Node& holder);
  // Clear, then one digit per decimal digit of `number`.
  void Draw(engine::Node& holder, std::uint32_t number);
  // The digits under `holder` as text ("46"); empty when none.
  static std::string Shown(const engine::Node& holder);

 private:
  engine::Node* Take(engine::Node& holder);
};

}  // namespace bloomlet::secret_garden
