#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"
#include "garden_protocol/i_reward_display.h"

namespace bloomlet::engine {
class Animator;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

using garden::RewardType;

// A reward waiting to be shown.
struct RewardData {
  std::uint8_t byID = 0;
  RewardType rewardType = RewardType::Dens;
  std::uint32_t dwDenAmount = 0;
  std::uint16_t wHeartAmount = 0;
  std::uint32_t dwItemSN = 0;
  std::uint16_t wItemPeriod = 0;
  std::uint8_t byGender = 0;
};

// The reward panel: what one coupon or slot machine spin gave.
class Reward : public engine::Component {
 public:
  static constexpr std::size_t kDigitCount = 10;

  RewardData data;
  // Slot machine wins only.
  std::uint32_t dwItemDuration = 0;
  std::uint32_t dwItemCount = 0;
  bool bIsGachaItem = false;

  // Parts (authoring data).
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtQuantity;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::Text> txtDescription;
  std::vector<std::shared_ptr<const engine::Sprite>> rewardNumber;
  engine::Ref<engine::Node> numberHolder;
  engine::Vec3 coupleNPos{0, 0, 0};
  engine::Vec3 denNPos{0, 15, 0};

  // The panel's button: the next reward.
  void ConfirmItem();

  // Draws `number` as digit pictures at `position`.
  void DisplayNumber(std::uint32_t number, engine::Vec3 position);
  void ClearNumberHolder();
  // The digits drawn, as text ("250").
  std::string DigitsShown() const;

  void Start() override;
};

}  // namespace bloomlet::economy
