#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Button;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// The mixing panel's tabs.
enum class MixItem : std::uint8_t { Craft = 0, Material = 1 };

// One row of the mixing panel: a recipe's target (Craft) or an owned
// material (Material).
class SecretMixItem : public engine::Component {
 public:
  std::uint32_t ItemSN = 0;
  std::string itemName;
  std::string ItemFileName;
  std::uint32_t itemCount = 0;
  std::int32_t ItemReqSN1 = 0;
  std::int32_t ItemReqCount1 = 0;
  std::int32_t ItemReqSN2 = 0;
  std::int32_t ItemReqCount2 = 0;
  std::int32_t ItemReqSN3 = 0;
  std::int32_t ItemReqCount3 = 0;
  std::int32_t ItemMixMode = 0;
  MixItem mixItem = MixItem::Craft;
  bool isSelected = false;

  // Parts (authoring data).
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtCount;
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Image> uiBox;
  engine::Ref<engine::Button> btnSelect;
  std::shared_ptr<const engine::Sprite> spriteBox;
  std::shared_ptr<const engine::Sprite> spriteBoxSelected;
  std::shared_ptr<const engine::Sprite> spriteSelect;
  std::shared_ptr<const engine::Sprite> spriteMixing;

  // "12 piece(s)".
  static std::string CountText(std::uint32_t count);

  // Shows the row's name, count and picture; the select button only on the
  // Craft tab.
  void Refresh(std::shared_ptr<const engine::Sprite> picture);
  void SetSelected(bool selected);
  // The row's select button: chooses or un-chooses this target.
  void SelectItem();

  void Start() override;
};

}  // namespace bloomlet::secret_garden
