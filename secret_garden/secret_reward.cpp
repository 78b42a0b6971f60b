/*
 * Draws a number as a row of digit images and forwards the panel's button to the reward manager.
 * Each digit node is named after its character, which lets DigitsShown read the number back from
 * the names. DisplayNumber adds to what is there, so ClearNumberHolder has to come first.
 */
#include "secret_garden/secret_reward.h"

#include "base/log.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "secret_garden/secret_reward_manager.h"

namespace bloomlet::secret_garden {

void SecretReward::Start() {
  if (rewardNumber.size() != kDigitCount) {
    Log::Warning("[Secret Reward] Reward Numeric not setup properly!");
  }
  const auto check = [](bool present, const char* name) {
    if (!present) {
      Log::Warning(std::string("[Secret Reward] ") + name + " is not setup!");
    }
  };
  check(bool(itemImage), "Item Image");
  check(bool(txtName), "Item Name");
  check(bool(txtQuantity), "Item Quantity");
  check(bool(txtCost), "Item Cost");
  check(bool(txtDescription), "Item Description");
  check(bool(numberHolder), "Number Holder");
}

void SecretReward::ConfirmItem() {
  if (auto* manager = SecretRewardManager::Instance(scene())) {
    manager->LoadNextItem();
  }
}

void SecretReward::ClearNumberHolder() {
  if (!numberHolder) {
    return;
  }
  for (engine::Node* digit : numberHolder->children()) {
    scene().Destroy(*digit);
  }
}

void SecretReward::DisplayNumber(std::uint32_t number) {
  if (!numberHolder || rewardNumber.size() != kDigitCount) {
    return;
  }
  // All ten sprites are checked before drawing, so a gap gives no digits rather than part of a
  // number.
  for (const auto& sprite : rewardNumber) {
    if (!sprite) {
      return;
    }
  }
  for (const char c : std::to_string(number)) {
    engine::Node& digit = scene().CreateNode(std::string(1, c), numberHolder.get());
    digit.SetLocalScale({1, 1, 1});
    // The character picks the sprite: 500 makes nodes "5", "0", "0" from sprites 5, 0 and 0, while
    // 0 makes a single "0".
    digit.AddComponent<engine::Image>(rewardNumber[static_cast<std::size_t>(c - '0')]);
  }
}

std::string SecretReward::DigitsShown() const {
  std::string digits;
  if (numberHolder) {
    for (const engine::Node* digit : numberHolder->children()) {
      digits += digit->name();
    }
  }
  return digits;
}

}  // namespace bloomlet::secret_garden
