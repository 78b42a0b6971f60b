/*
 * Plans the switch-off of its node anew whenever the node is enabled; without an animator the wait
 * falls back to invokeTime.
 */
#include "field/action_effect.h"

#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"

namespace bloomlet::field {

void ActionEffect::OnEnable() {
  double seconds = invokeTime;
  if (!useOverrideTime) {
    if (!animAction) {
      Log::Warning("Action Animation is Null!");
    } else {
      seconds = animAction->currentStateLength();
    }
  }
  // Drops a switch-off still pending, which would otherwise cut the new showing short.
  CancelInvoke("SwitchOff");
  Invoke(
      "SwitchOff", [this] { node().SetActive(false); }, seconds);
}

}  // namespace bloomlet::field
