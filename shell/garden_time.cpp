#include "shell/garden_time.h"

#include <chrono>

#include "base/log.h"
#include "engine/clock.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::shell {

void GardenTime::Start() {
  if (!text) {
    text = node().GetComponent<engine::Text>();
  }
  if (!text) {
    Log::Warning("[Garden Time] Unable to find Text Component!");
  }
}

void GardenTime::Update() {
  if (!text) {
    return;
  }
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr || !garden->isConnected()) {
    text->SetText("");
    return;
  }
  const auto serverNow = scene().clock().Now() + std::chrono::seconds(garden->timeDiffSeconds);
  text->SetText("Garden Time: " + engine::FormatLocalTime(serverNow, "HH:mm:ss"));
}

}  // namespace bloomlet::shell
