#pragma once

// The two markets opened on a tab in their own-items mode (1 seeds,
// 2 accessories), as the field's action bar opens them. Provided by each
// market in the scene; an absent one is skipped. Main thread.

namespace bloomlet::ui {

class ICoupleMarketOpener {
 public:
  virtual ~ICoupleMarketOpener() = default;
  virtual void ShowOwnItems(int tab) = 0;
};

class ISecretMarketOpener {
 public:
  virtual ~ISecretMarketOpener() = default;
  virtual void ShowOwnItems(int tab) = 0;
};

}  // namespace bloomlet::ui
