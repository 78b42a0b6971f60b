#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// A reward waiting to be shown: a secret item, a mixed good or Dens (SN 0).
struct SecretRewardData {
  std::uint8_t byCouponID = 0;
  std::uint32_t dwItemSN = 0;
  // The Den amount for Dens, the item count otherwise.
  std::uint32_t dwDens = 0;
};

// The secret garden's reward panel.
class SecretReward : public engine::Component {
 public:
  static constexpr std::size_t kDigitCount = 10;

  std::uint8_t byID = 0;
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwDenAmount = 0;

  // Parts (authoring data).
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtQuantity;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::Text> txtDescription;
  std::vector<std::shared_ptr<const engine::Sprite>> rewardNumber;
  engine::Ref<engine::Node> numberHolder;
  std::shared_ptr<const engine::Sprite> imgDens;

  // The panel's button: the next reward.
  void ConfirmItem();
  void DisplayNumber(std::uint32_t number);
  void ClearNumberHolder();
  // The digits drawn, as text ("500").
  std::string DigitsShown() const;

  void Start() override;
};

}  // namespace bloomlet::secret_garden
