/*
 * Writes the client version into the node's text once, at start; without a text component it logs
 * a warning and stops.
 */
#include "ui/version.h"

#include <string>

#include "base/log.h"
#include "engine/format.h"
#include "engine/node.h"
#include "engine/text.h"

namespace bloomlet::ui {

void Version::Start() {
  versionText = node().GetComponent<engine::Text>();
  if (!versionText) {
    Log::Warning("[Version] Text component not found!");
    return;
  }
  versionText->SetText(engine::FormatText("Version {0}", {std::to_string(version)}));
}

}  // namespace bloomlet::ui
