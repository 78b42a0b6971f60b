/*
 * Draws a number as digit nodes under a holder and recycles the nodes through a pool. Draw clears
 * the old digits, then takes one node per decimal digit, from the pool first and from the template
 * when the pool is empty. A digit's node name holds its value, and Shown reads those names back.
 */
#include "secret_garden/secret_digit_row.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "ui/number.h"

namespace bloomlet::secret_garden {

void SecretDigitRow::Clear(engine::Node& holder) {
  // A copy of the child list, since reparenting digits would otherwise shift the entries being
  // walked.
  const std::vector<engine::Node*> children = holder.children();
  // The holder must own a fixed first child, or its first digit would be taken for it and left
  // behind.
  for (std::size_t i = 1; i < children.size(); ++i) {
    engine::Node* digit = children[i];
    if (!poolParent) {
      holder.scene().Destroy(*digit);
      continue;
    }
    digit->SetParent(*poolParent);
    digit->SetActive(false);
    pool.emplace_back(digit);
  }
}

engine::Node* SecretDigitRow::Take(engine::Node& holder) {
  while (!pool.empty()) {
    engine::Ref<engine::Node> pooled = pool.front();
    pool.erase(pool.begin());
    if (pooled) {
      pooled->SetParent(holder);
      return pooled.get();
    }
  }
  if (!digitTemplate) {
    return nullptr;
  }
  return &digitTemplate.Instantiate(holder);
}

void SecretDigitRow::Draw(engine::Node& holder, std::uint32_t number) {
  Clear(holder);
  // Zero still draws one digit, "0".
  for (const char c : std::to_string(number)) {
    engine::Node* digit = Take(holder);
    if (digit == nullptr) {
      return;
    }
    digit->SetLocalScale({1, 1, 1});
    digit->SetActive(true);
    const int value = c - '0';
    if (auto* picture = digit->GetComponent<ui::Number>()) {
      if (!picture->image) {
        picture->Initialize();
      }
      picture->SetNumber(value);
    }
    digit->SetName(std::to_string(value));
  }
}

std::string SecretDigitRow::Shown(const engine::Node& holder) {
  std::string digits;
  const std::vector<engine::Node*> children = holder.children();
  for (std::size_t i = 1; i < children.size(); ++i) {
    if (children[i]->activeSelf()) {
      digits += children[i]->name();
    }
  }
  return digits;
}

}  // namespace bloomlet::secret_garden
