#pragma once

namespace bloomlet::garden {

// The secret garden's first-use help, which holds the terms. Main thread.
class ISecretHelp {
 public:
  virtual ~ISecretHelp() = default;
  // Opens the help so that the terms must be accepted before it closes.
  virtual void ForceOpenHelp() = 0;
  // The server took this user's acceptance: the help is no longer forced and closes.
  virtual void AcceptedSecretGardenUse() = 0;
};

}  // namespace bloomlet::garden
