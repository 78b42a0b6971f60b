#pragma once

#include <string_view>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::shell {

// Numbers drawn as rows of digit pictures (Number) in holders whose first
// child stays (an icon); spare digits wait switched off under the pool.
class DigitPool {
 public:
  // Made from this template when the pool is empty; its root has a Number.
  engine::Prefab itemNumber;
  engine::Ref<engine::Node> holderPool;

  bool ready() const { return static_cast<bool>(itemNumber) && static_cast<bool>(holderPool); }
  // Moves every child of `holder` after the first `keep` into the pool.
  void ClearChild(engine::Node& holder, std::size_t keep);
  // Adds one digit picture per digit of `text` to `holder`.
  void DisplayNumber(engine::Node& holder, std::string_view text);
  // ClearChild(holder, 1), then DisplayNumber, in each holder.
  void Show(const std::vector<engine::Ref<engine::Node>>& holders, std::string_view text);

  std::size_t pooled() const { return poolItem_.size(); }

 private:
  engine::Node& Take();
  std::vector<engine::Ref<engine::Node>> poolItem_;
};

}  // namespace bloomlet::shell
