#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Text;
}

namespace bloomlet::ui {

// Shows the frame rate, measured on unscaled time and refreshed
// updateRateSeconds times a second.
class FPSDisplay : public engine::Component {
 public:
  std::string formatedString = "{value} FPS";
  engine::Ref<engine::Text> txtFps;
  float updateRateSeconds = 4;
  int frameCount = 0;
  double dt = 0;
  double fps = 0;

  void Start() override;
  void Update() override;
};

}  // namespace bloomlet::ui
