#include "shell/digit_pool.h"

#include "engine/node.h"
#include "ui/number.h"

namespace bloomlet::shell {

void DigitPool::ClearChild(engine::Node& holder, std::size_t keep) {
  if (!holderPool) {
    return;
  }
  while (holder.childCount() > keep) {
    engine::Node& digit = holder.GetChild(keep);
    digit.SetActive(false);
    digit.SetParent(*holderPool);
    poolItem_.emplace_back(&digit);
  }
}

engine::Node& DigitPool::Take() {
  while (!poolItem_.empty()) {
    engine::Ref<engine::Node> pooled = poolItem_.front();
    poolItem_.erase(poolItem_.begin());
    if (pooled) {
      return *pooled;
    }
  }
  return itemNumber.Instantiate(*holderPool);
}

void DigitPool::DisplayNumber(engine::Node& holder, std::string_view text) {
  if (!ready()) {
    return;
  }
  for (const char c : text) {
    if (c < '0' || c > '9') {
      continue;
    }
    engine::Node& digit = Take();
    digit.SetParent(holder);
    digit.SetLocalScale(engine::Vec3{1, 1, 1});
    digit.SetActive(true);
    if (ui::Number* number = digit.GetComponent<ui::Number>()) {
      if (!number->image) {
        number->Initialize();
      }
      number->SetNumber(c - '0');
    }
  }
}

void DigitPool::Show(const std::vector<engine::Ref<engine::Node>>& holders, std::string_view text) {
  if (!ready()) {
    return;
  }
  for (const engine::Ref<engine::Node>& holder : holders) {
    if (holder) {
      ClearChild(*holder, 1);
      DisplayNumber(*holder, text);
    }
  }
}

}  // namespace bloomlet::shell
