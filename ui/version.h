#pragma once

#include "access/client_version.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Text;
}

namespace bloomlet::ui {

// Shows "Version {0}" in the text of its node when it starts.
class Version : public engine::Component {
 public:
  static constexpr int version = access::kClientVersion;
  engine::Ref<engine::Text> versionText;

  void Start() override;
};

}  // namespace bloomlet::ui
