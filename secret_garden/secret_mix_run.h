#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine.h"

namespace bloomlet::secret_garden {

// The count of a unit-by-unit mixing run. Every answer is a unit mixed; a
// request goes out only while the answers and the requests still waiting
// stay below the quantity, so a resent request whose first answer was only
// late never mixes past what was chosen.
class SecretMixRun {
 public:
  // A run ends after this many fail-safe periods in a row without an answer.
  static constexpr int kSilentChecksToEnd = 3;

  void Start(std::int32_t quantity);
  // No run: nothing may be sent.
  void Clear();

  std::int32_t quantity() const { return quantity_; }
  std::int32_t answers() const { return answers_; }
  std::int32_t inFlight() const { return inFlight_; }

  // One more single-unit request stays within the quantity.
  bool CanSend() const { return answers_ + inFlight_ < quantity_; }
  void Sent();
  void Answered();
  bool Complete() const { return quantity_ > 0 && answers_ >= quantity_; }
  // No request waits for its answer.
  bool Idle() const { return inFlight_ == 0; }
  // One fail-safe period ended; `answered` tells whether an answer came in
  // it. True once the run has been silent for kSilentChecksToEnd periods.
  bool CheckSilence(bool answered);
  // The run's fail-safe: at the end of each `period` seconds without an
  // answer, `resend`; once the run has been silent too long, `silent`, and
  // it ends. It also ends as soon as `running` is false.
  engine::Routine FailSafe(const bool& running, double period, std::function<void()> resend,
                           std::function<void()> silent);

 private:
  std::int32_t quantity_ = 0;
  std::int32_t answers_ = 0;
  std::int32_t inFlight_ = 0;
  int silentChecks_ = 0;
};

}  // namespace bloomlet::secret_garden
