/*
 * Keeps for each key a count of failures and the time it opens again: Failed moves that time on,
 * WaitFor compares it with the caller's clock.
 */
#include "services/login_server/failure_throttle.h"

#include <algorithm>

namespace bloomlet::services {
namespace {

constexpr std::size_t kForgetAbove = 4096;

}  // namespace

FailureThrottle::Clock::duration FailureThrottle::WaitFor(const std::string& key,
                                                          Clock::time_point now) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || now >= found->second.openAt) {
    return Clock::duration::zero();
  }
  return found->second.openAt - now;
}

void FailureThrottle::Failed(const std::string& key, Clock::time_point now) {
  // The sweep runs before the entry is looked up, as it may erase this very key.
  if (entries_.size() >= kForgetAbove) {
    Forget(now);
  }
  Entry& entry = entries_[key];
  ++entry.failures;
  entry.lastFailure = now;
  const int beyond = entry.failures - rules_.freeFailures;
  if (beyond <= 0) {
    return;
  }
  // By the default rules the 4th, 5th and 6th failures close the key for 1, 2 and 4 s; the 10th
  // would reach 64 s and is cut to 60.
  Clock::duration delay = rules_.firstDelay;
  for (int i = 1; i < beyond && delay < rules_.longestDelay; ++i) {
    delay *= 2;
  }
  entry.openAt = now + std::min(delay, rules_.longestDelay);
}

void FailureThrottle::Forget(Clock::time_point now) {
  std::erase_if(entries_,
                [&](const auto& entry) { return now - entry.second.lastFailure > rules_.memory; });
}

}  // namespace bloomlet::services
