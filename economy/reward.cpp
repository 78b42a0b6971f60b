/*
 * Draws a reward's number as digit images, one child node per digit, and passes a confirmation on
 * to the RewardManager. DisplayNumber adds to numberHolder without removing what is there, so
 * ClearNumberHolder has to run before a new number is shown.
 */
#include "economy/reward.h"

#include <string>

#include "base/log.h"
#include "economy/reward_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::economy {

namespace {
constexpr const char* kDigitTag = "RewardDigit";
}

void Reward::Start() {
  if (rewardNumber.size() != kDigitCount) {
    Log::Warning("[Reward] Reward Numeric not setup properly!");
    return;
  }
  for (std::size_t i = 0; i < kDigitCount; ++i) {
    if (!rewardNumber[i]) {
      Log::Warning("[Reward] Number " + std::to_string(i) + " is not setup!");
    }
  }
}

void Reward::ConfirmItem() {
  if (RewardManager* manager = RewardManager::Instance(scene())) {
    manager->LoadNextItem(bIsGachaItem);
  }
}

void Reward::ClearNumberHolder() {
  if (!numberHolder) {
    return;
  }
  const std::vector<engine::Node*> digits = numberHolder->children();
  // The loop runs over a copy of the child list, so destroying nodes cannot disturb it.
  for (engine::Node* digit : digits) {
    scene().Destroy(*digit);
  }
}

void Reward::DisplayNumber(std::uint32_t number, engine::Vec3 position) {
  if (!numberHolder) {
    return;
  }
  numberHolder->SetLocalPosition(position);
  if (rewardNumber.size() != kDigitCount) {
    return;
  }
  // Each decimal character is both name and sprite index: 105 creates nodes named 1, 0 and 5 from
  // sprites 1, 0 and 5.
  for (const char c : std::to_string(number)) {
    const auto& sprite = rewardNumber[static_cast<std::size_t>(c - '0')];
    if (!sprite) {
      continue;
    }
    engine::Node& digit = scene().CreateNode(std::string(1, c), numberHolder.get());
    digit.SetTag(kDigitTag);
    digit.SetLocalScale({1, 1, 1});
    digit.AddComponent<engine::Image>(sprite);
  }
}

std::string Reward::DigitsShown() const {
  std::string digits;
  if (numberHolder) {
    for (const engine::Node* digit : numberHolder->children()) {
      // Skips destroyed digits still in the child list, which would otherwise mix an old number
      // into the result.
      if (!digit->destroyed()) {
        digits += digit->name();
      }
    }
  }
  return digits;
}

}  // namespace bloomlet::economy
