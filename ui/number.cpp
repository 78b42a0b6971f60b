/*
 * Draws a digit by swapping the node's picture; Initialize must run first, as it fetches the
 * image.
 */
#include "ui/number.h"

#include <string>

#include "base/log.h"
#include "engine/image.h"
#include "engine/node.h"

namespace bloomlet::ui {

namespace {
constexpr std::size_t kDigits = 10;
}

void Number::Initialize() {
  image = node().GetComponent<engine::Image>();
  if (number.size() != kDigits) {
    Log::Warning("[Number] Number Sprites is not setup!");
  }
}

void Number::SetNumber(int id) {
  if (!image || number.size() != kDigits) {
    return;
  }
  // The sign is checked before the cast, which would turn -1 into a huge index. An id of 12 keeps
  // the old picture but still renames the node.
  if (id >= 0 && static_cast<std::size_t>(id) < kDigits && number[static_cast<std::size_t>(id)]) {
    image->SetSprite(number[static_cast<std::size_t>(id)]);
  }
  node().SetName(std::to_string(id));
}

}  // namespace bloomlet::ui
