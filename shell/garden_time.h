#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Text;
}

namespace bloomlet::shell {

// The garden clock: "Garden Time: HH:mm:ss" on the garden server's time of
// day while connected, empty otherwise.
class GardenTime : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void Start() override;
  void Update() override;
};

}  // namespace bloomlet::shell
