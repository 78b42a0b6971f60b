/*
 * Advances the image's rotation by the clock's frame time; a node without an Image is left alone.
 */
#include "engine/spin.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

void Spin::Update() {
  if (Image* image = node().GetComponent<Image>()) {
    const double turned = image->rotation() + degreesPerSecond * scene().clock().deltaTime();
    // Keeps the float small, and so precise; the sign survives, so -370 becomes -10.
    image->SetRotation(static_cast<float>(std::fmod(turned, 360.0)));
  }
}

}  // namespace bloomlet::engine
