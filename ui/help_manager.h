#pragma once

#include "ui/help.h"

namespace bloomlet::ui {

// The garden's help panel, one per scene (the singleton rule).
class HelpManager : public Help {
 public:
  static HelpManager* Instance(const engine::Scene& scene);

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* Tag() const override { return "[Help Manager]"; }

 private:
  bool isDuplicate_ = false;
};

}  // namespace bloomlet::ui
