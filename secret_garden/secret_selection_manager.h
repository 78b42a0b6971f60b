#pragma once

#include "engine/ref.h"
#include "engine/singleton.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {

// The cauldron's first panel: normal mixing or auto mixing.
class SecretSelectionManager : public engine::Singleton<SecretSelectionManager> {
 public:
  engine::Ref<engine::Node> selectionPanel;

  void ShowSelection(bool show);
  bool IsShowing() const;
  // The two buttons: each closes this panel and opens its screen.
  void OpenMixing();
  void OpenAutoMixing();

  void Start() override;
};

}  // namespace bloomlet::secret_garden
