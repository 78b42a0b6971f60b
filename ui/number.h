#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Image;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::ui {

// One digit drawn as a picture.
class Number : public engine::Component {
 public:
  // Digits 0 to 9.
  std::vector<std::shared_ptr<const engine::Sprite>> number;
  engine::Ref<engine::Image> image;

  // Takes its node's image; logs when there are not ten pictures.
  void Initialize();
  // Shows picture `id` (if present) and names the node `id` in decimal;
  // nothing without an image and ten pictures.
  void SetNumber(int id);
};

}  // namespace bloomlet::ui
