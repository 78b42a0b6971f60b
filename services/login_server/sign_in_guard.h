#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/login_server/failure_throttle.h"
#include "services/store/store_records.h"
#include "services/tcp/work_pool.h"

namespace bloomlet::services {

class Store;

// The guard in front of every password check (the login server and the web
// sign-in forms): the slow hash runs on a few hashing threads, and repeated
// failures of one peer address or one account (name without letter case)
// slow further tries down. Any thread.
class SignInGuard {
 public:
  using Clock = FailureThrottle::Clock;

  // A checked password: the account when it was right.
  struct Result {
    std::optional<Account> account;
    std::string failure;  // the store's, when it failed
    bool diskFull = false;
  };

  SignInGuard(Store& store, std::size_t hashThreads, FailureThrottle::Rules rules);
  ~SignInGuard();
  SignInGuard(const SignInGuard&) = delete;
  SignInGuard& operator=(const SignInGuard&) = delete;

  // How long a try of `address` for `userName` must wait; zero: it may go now.
  Clock::duration WaitFor(const std::string& address, std::string_view userName) const;
  // Checks the password on a hashing thread, records the outcome and calls
  // `done` there. Dropped once stopping.
  void Check(const std::string& address, const std::string& userName, const std::string& password,
             std::function<void(const Result&)> done);
  // The same, waiting on the calling thread; a failure result once stopping.
  Result CheckNow(const std::string& address, const std::string& userName,
                  const std::string& password);
  // An outcome checked elsewhere (a one-time token).
  void Record(const std::string& address, std::string_view userName, bool succeeded);
  // Lets the running checks finish and drops the queued ones.
  void Stop();

 private:
  static std::string AccountKey(std::string_view userName);

  Store& store_;
  mutable std::mutex mutex_;
  FailureThrottle failures_;  // guarded by mutex_
  WorkPool hashing_;
};

}  // namespace bloomlet::services
