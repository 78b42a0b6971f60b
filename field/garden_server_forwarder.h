#pragma once

#include "base/log.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::field {

// Base of the request interfaces' fallbacks: forwards to the scene's garden
// server client; without one a request is skipped (logged once).
class GardenServerForwarder {
 public:
  engine::Scene* scene = nullptr;

 protected:
  template <typename F>
  void Send(F&& send) {
    if (garden::GardenServerManager* g = garden::GardenServerManager::Instance(*scene)) {
      send(*g);
    } else if (!reported_) {
      reported_ = true;
      Log::Warning("[Field] No garden server client: request skipped");
    }
  }

 private:
  bool reported_ = false;
};

// The `Interface` the scene provides, or else the scene's one shared
// `Forwarder` to its garden server client.
template <typename Interface, typename Forwarder>
Interface& ProvidedOrForwarder(engine::Scene& scene) {
  if (Interface* provided = scene.Find<Interface>()) {
    return *provided;
  }
  auto& forwarder = scene.Shared<Forwarder>();
  forwarder.scene = &scene;
  return forwarder;
}

}  // namespace bloomlet::field
