#pragma once

#include <cstdint>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Button;
class Image;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// A product on the auto-mix selection page; its ItemSN is the scene's.
class SecretMixSelection : public engine::Component {
 public:
  static constexpr engine::Color kAvailable{0.2F, 0.20392157F, 0.5372549F, 1};
  static constexpr engine::Color kUnavailable{0.35686275F, 0.35686275F, 0.35686275F, 1};

  std::uint32_t ItemSN = 0;
  bool bIsItemAvail = false;

  // Parts (authoring data).
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Image> frame;
  engine::Ref<engine::Button> button;

  // The row's button: chooses this product when it can be made.
  void SelectItem();

  void Start() override;
};

}  // namespace bloomlet::secret_garden
