#pragma once

#include "engine/component.h"

namespace bloomlet::engine {
class Image;
}

namespace bloomlet::access {

// The remember-user-name switch of the login screen; its image is opaque
// while on. Stored as `remember_id` 1 or 0.
class RememberIDToggle : public engine::Component {
 public:
  engine::Image* btnImage = nullptr;
  bool rememberID = false;

  void Start() override;
  // Flips the switch and stores it.
  void OnPointerClick() override;

 private:
  void ShowState();
};

}  // namespace bloomlet::access
