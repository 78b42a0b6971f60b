/*
 * Runs password checks on the hashing threads and keeps the failure counts that slow down later
 * tries. Callers ask WaitFor before they start a check, since Check itself does not wait; outcomes
 * then reach the counts through Record. The mutex covers the counts alone and is not held during a
 * hash.
 */
#include "services/login_server/sign_in_guard.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <memory>

#include "services/store/store.h"

namespace bloomlet::services {

SignInGuard::SignInGuard(Store& store, std::size_t hashThreads, FailureThrottle::Rules rules)
    : store_(store), failures_(rules), hashing_(hashThreads) {}

SignInGuard::~SignInGuard() {
  Stop();
}

void SignInGuard::Stop() {
  hashing_.Stop();
}

SignInGuard::Clock::duration SignInGuard::WaitFor(const std::string& address,
                                                  std::string_view userName) const {
  const Clock::time_point now = Clock::now();
  const std::lock_guard lock(mutex_);
  // Both keys are read at one moment and the longer wait wins: 2 s for the address and 8 s for the
  // account give 8 s.
  return std::max(failures_.WaitFor(address, now), failures_.WaitFor(AccountKey(userName), now));
}

void SignInGuard::Record(const std::string& address, std::string_view userName, bool succeeded) {
  const std::string account = AccountKey(userName);
  const Clock::time_point now = Clock::now();
  const std::lock_guard lock(mutex_);
  if (succeeded) {
    failures_.Succeeded(address);
    failures_.Succeeded(account);
  } else {
    failures_.Failed(address, now);
    failures_.Failed(account, now);
  }
}

void SignInGuard::Check(const std::string& address, const std::string& userName,
                        const std::string& password, std::function<void(const Result&)> done) {
  hashing_.Run([this, address, userName, password, done = std::move(done)] {
    Result result;
    try {
      // When the store throws, Record is skipped, so its failure does not count as a wrong
      // password.
      result.account = store_.Accounts().CheckPassword(userName, password);
      Record(address, userName, result.account.has_value());
    } catch (const StoreError& failure) {
      result.failure = failure.what();
      result.diskFull = failure.DiskFull();
    }
    done(result);
  });
}

SignInGuard::Result SignInGuard::CheckNow(const std::string& address, const std::string& userName,
                                          const std::string& password) {
  // A dropped task breaks the promise, so the wait always ends.
  auto promise = std::make_shared<std::promise<Result>>();
  std::future<Result> future = promise->get_future();
  Check(address, userName, password,
        [promise](const Result& result) { promise->set_value(result); });
  // The task must hold the last reference to the promise. With this one kept, a dropped task would
  // not break the promise and the wait below would never end.
  promise.reset();
  try {
    return future.get();
  } catch (const std::future_error&) {
    Result stopped;
    stopped.failure = "the service is stopping";
    return stopped;
  }
}

// The prefix keeps accounts apart from addresses in the one table they share. "Romeo" and "romeo"
// both become "account:romeo". The cast to unsigned char is needed because tolower is undefined
// for negative values.
std::string SignInGuard::AccountKey(std::string_view userName) {
  std::string key = "account:";
  for (const char c : userName) {
    key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return key;
}

}  // namespace bloomlet::services
