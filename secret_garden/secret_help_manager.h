#pragma once

#include <vector>

#include "engine/ref.h"
#include "garden_protocol/i_secret_help.h"
#include "ui/help.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {

// The secret garden's help, which holds its terms. Until this user accepts
// them it is forced: the accept button shows on its last page, and closing it
// returns to the couple garden.
class SecretHelpManager : public ui::Help, public garden::ISecretHelp {
 public:
  static SecretHelpManager* Instance(const engine::Scene& scene);

  engine::Ref<engine::Node> btnAcceptSGUse;
  // The words of each page, shown with its picture (absent ones skipped).
  std::vector<engine::Ref<engine::Node>> pageText;
  bool forced = false;

  // garden::ISecretHelp
  void ForceOpenHelp() override;
  void AcceptedSecretGardenUse() override;

  void OpenHelp(bool open) override;
  void LoadPage() override;
  // The accept button: sends this user's acceptance.
  void AcceptSecretGardenUse();
  // Closes the help as the secret garden is left or reset: no longer forced,
  // and no switch back.
  void ResetHelp();
  bool IsOpen() const;

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* Tag() const override { return "[Secret Help Manager]"; }

 private:
  bool isDuplicate_ = false;
};

}  // namespace bloomlet::secret_garden
