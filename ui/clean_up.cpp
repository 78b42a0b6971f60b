/*
 * Destroys the listed nodes when it starts, skipping empty entries, with its own node last.
 */
#include "ui/clean_up.h"

#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::ui {

void CleanUp::Start() {
  for (const engine::Ref<engine::Node>& item : itemsToClean) {
    if (item) {
      scene().Destroy(*item);
    }
  }
  scene().Destroy(node());
}

}  // namespace bloomlet::ui
