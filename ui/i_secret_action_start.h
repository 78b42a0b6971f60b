#pragma once

#include <cstdint>

namespace bloomlet::ui {

// The secret garden's tools that its own goods start (the secret market's
// own-items rows): a secret seed to sow, a plot deed to open a tile. Provided
// by the care action manager; the partner is told the tool. Main thread.
class ISecretActionStart {
 public:
  virtual ~ISecretActionStart() = default;
  virtual void StartSecretSow(std::uint32_t seedSN) = 0;
  virtual void StartSecretExpansion() = 0;
};

}  // namespace bloomlet::ui
