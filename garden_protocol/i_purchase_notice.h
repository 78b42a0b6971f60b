#pragma once

#include <string>

namespace bloomlet::garden {

// The couple market's notice popup, for refusals that are not purchases of
// the shop itself (a slot machine recharge). Main thread.
class IPurchaseNotice {
 public:
  virtual ~IPurchaseNotice() = default;
  // LoadPurchaseMessage(Error, msg, Null, 0): shows `msg` unchanged.
  virtual void LoadPurchaseError(const std::string& msg) = 0;
};

}  // namespace bloomlet::garden
