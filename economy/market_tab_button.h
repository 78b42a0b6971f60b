#pragma once

#include "economy/market_types.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Button;
class Image;
class Node;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

// A tab button of a market screen.
class MarketTabButton : public engine::Component {
 public:
  MarketTab marketTab = MarketTab::Seed;
  engine::Ref<engine::Node> tabEnable;
  engine::Ref<engine::Node> tabDisable;
  engine::Ref<engine::Image> tabImage;
  engine::Ref<engine::Button> tabButton;
  bool tabActive = true;

  // The tab's look: active (shown, not pressable) or pressable.
  void SetActive(bool active);
  // A tap: this tab becomes the current market's tab.
  void OnTap();

  void Start() override;
};

}  // namespace bloomlet::economy
