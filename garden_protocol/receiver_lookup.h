#pragma once

// How the garden handlers reach a receiver that a scene component provides.
// Included only by the handler files.

#include <string>
#include <typeinfo>

#include "engine/scene.h"

namespace bloomlet::garden {

class GardenServerManager;

// Logs, once per interface and scene, that a call on `type` was skipped.
// Main thread.
void ReportAbsentReceiver(engine::Scene& scene, const std::type_info& type);

// Calls `call(I&)` on the scene's I; an absent I is skipped and logged once.
// Main thread.
template <typename I, typename F>
void UseReceiver(engine::Scene& scene, F&& call) {
  if (I* receiver = scene.Instance<I>()) {
    call(*receiver);
  } else {
    ReportAbsentReceiver(scene, typeid(I));
  }
}

// Ends the care action in hand, telling the server. Main thread.
void ResetActionState(const GardenServerManager& garden);

// A refusal text: the message's fixed prefix and the code in decimal.
inline std::string WithCode(const char* prefix, unsigned code) {
  return prefix + std::to_string(code);
}

}  // namespace bloomlet::garden
