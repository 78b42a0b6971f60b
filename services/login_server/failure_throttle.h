#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace bloomlet::services {

// Slows down repeated failed logins of one key (a peer address, an account):
// after a few free tries each further failure closes the key for twice as
// long as the one before, up to a limit; a success opens it again. One
// thread only.
class FailureThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  struct Rules {
    int freeFailures = 3;
    Clock::duration firstDelay = std::chrono::seconds(1);
    Clock::duration longestDelay = std::chrono::minutes(1);
    // A key that stays quiet this long is forgotten.
    Clock::duration memory = std::chrono::minutes(15);
  };

  FailureThrottle() : FailureThrottle(Rules{}) {}
  explicit FailureThrottle(Rules rules) : rules_(rules) {}

  // How long `key` must still wait; zero when it may try now.
  Clock::duration WaitFor(const std::string& key, Clock::time_point now) const;
  void Failed(const std::string& key, Clock::time_point now);
  void Succeeded(const std::string& key) { entries_.erase(key); }

 private:
  struct Entry {
    int failures = 0;
    Clock::time_point openAt{};
    Clock::time_point lastFailure{};
  };

  void Forget(Clock::time_point now);

  const Rules rules_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace bloomlet::services
