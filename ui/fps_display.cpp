/*
 * Counts frames and unscaled time on each update, and rewrites the text once more than one period
 * has built up.
 */
#include "ui/fps_display.h"

#include "base/log.h"
#include "engine/clock.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::ui {

void FPSDisplay::Start() {
  if (!txtFps) {
    txtFps = node().GetComponent<engine::Text>();
  }
  if (!txtFps) {
    Log::Warning("[FPS Display] Text is not setup!");
  }
}

void FPSDisplay::Update() {
  ++frameCount;
  dt += scene().clock().unscaledDeltaTime();
  // A rate of zero or below gives no usable period, so the text is left alone.
  if (updateRateSeconds <= 0) {
    return;
  }
  const double period = 1.0 / updateRateSeconds;
  if (dt > period) {
    fps = frameCount / dt;
    // Carries the overshoot into the next period; a rate of 4 makes the period 0.25 s.
    dt -= period;
    frameCount = 0;
    if (txtFps) {
      std::string shown = formatedString;
      const std::string value = engine::FormatFixed(fps, 1);
      for (auto at = shown.find("{value}"); at != std::string::npos;
           at = shown.find("{value}", at + value.size())) {
        // 7 is the length of "{value}".
        shown.replace(at, 7, value);
      }
      txtFps->SetText(shown);
    }
  }
}

}  // namespace bloomlet::ui
