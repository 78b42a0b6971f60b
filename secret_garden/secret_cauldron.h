#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// The cauldron on the secret field; a tap opens the choice between mixing
// and auto mixing.
class SecretCauldron : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> picture;
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<const engine::Sprite> spriteNormal;
  std::shared_ptr<const engine::Sprite> spritePressed;
  bool isPressed = false;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerUp() override;
  // What a tap does: the click, no care action, the selection panel.
  void OpenCauldron();

 private:
  void Animate(bool on);
};

}  // namespace bloomlet::secret_garden
