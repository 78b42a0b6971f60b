/*
 * Keeps the tally of sent and answered requests, which a coroutine samples around each wait to
 * tell silence from progress.
 */
#include "secret_garden/secret_mix_run.h"

namespace bloomlet::secret_garden {

void SecretMixRun::Start(std::int32_t quantity) {
  quantity_ = quantity < 0 ? 0 : quantity;
  answers_ = 0;
  inFlight_ = 0;
  silentChecks_ = 0;
}

void SecretMixRun::Clear() {
  Start(0);
}

void SecretMixRun::Sent() {
  ++inFlight_;
}

void SecretMixRun::Answered() {
  ++answers_;
  // An answer with nothing in flight still counts as a unit, but must not drive this negative and
  // loosen CanSend().
  if (inFlight_ > 0) {
    --inFlight_;
  }
  silentChecks_ = 0;
}

bool SecretMixRun::CheckSilence(bool answered) {
  silentChecks_ = answered ? 0 : silentChecks_ + 1;
  return silentChecks_ >= kSilentChecksToEnd;
}

// `running` is re-read after each suspension, so the caller's flag must outlive the routine.
engine::Routine SecretMixRun::FailSafe(const bool& running, double period,
                                       std::function<void()> resend, std::function<void()> silent) {
  while (running) {
    const std::int32_t remembered = answers_;
    co_await engine::WaitSeconds{period};
    if (!running) {
      co_return;
    }
    const bool answered = answers_ != remembered;
    // The third silent period also resends before `silent` runs.
    if (!answered) {
      resend();
    }
    if (CheckSilence(answered)) {
      silent();
      co_return;
    }
  }
}

}  // namespace bloomlet::secret_garden
