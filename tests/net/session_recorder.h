#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback.h"
#include "net/session.h"

namespace bloomlet::net::testing {

// Records every event of a session; tests wait on it with a timeout.
class SessionRecorder {
 public:
  struct Counts {
    int connectSuccess = 0;
    int connectFail = 0;
    int sendSuccess = 0;
    int sendFail = 0;
    int packetFail = 0;
    int disconnected = 0;
    int sessionMessages = 0;
  };

  explicit SessionRecorder(Session& session) {
    session.OnConnectSuccess.Add([this] { Count(&Counts::connectSuccess); });
    session.OnConnectFail.Add(
        [this](const SessionMessageArgs& a) { Count(&Counts::connectFail, a); });
    session.OnSendSuccess.Add([this] { Count(&Counts::sendSuccess); });
    session.OnSendFail.Add([this](const SessionMessageArgs& a) { Count(&Counts::sendFail, a); });
    session.OnPacketFail.Add(
        [this](const SessionMessageArgs& a) { Count(&Counts::packetFail, a); });
    session.OnDisconnected.Add([this] { Count(&Counts::disconnected); });
    session.OnSessionMessage.Add(
        [this](const SessionMessageArgs& a) { Count(&Counts::sessionMessages, a); });
    session.OnPacketReceived.Add([this](const ReceiveArgs& args) {
      const std::lock_guard lock(mutex_);
      messages_.emplace_back(args.Packet().begin(), args.Packet().end());
      receiveThreads_.push_back(std::this_thread::get_id());
      changed_.notify_all();
    });
  }

  // The condition runs with mutex_ held, so it must use its arguments and not call counts() or
  // messages(), which would lock the same mutex again. If it already holds, the call returns true
  // without waiting.
  bool WaitFor(const std::function<bool(const Counts&, const std::vector<Bytes>&)>& condition,
               std::chrono::milliseconds wait = kWait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return condition(counts_, messages_); });
  }
  bool WaitForMessages(std::size_t count, std::chrono::milliseconds wait = kWait) {
    return WaitFor([count](const Counts&, const auto& m) { return m.size() >= count; }, wait);
  }
  bool WaitForDisconnect(std::chrono::milliseconds wait = kWait) {
    return WaitFor([](const Counts& c, const auto&) { return c.disconnected > 0; }, wait);
  }

  Counts counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
  }
  std::vector<Bytes> messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
  }
  std::vector<std::thread::id> receiveThreads() const {
    const std::lock_guard lock(mutex_);
    return receiveThreads_;
  }
  std::vector<SessionMessageArgs> texts() const {
    const std::lock_guard lock(mutex_);
    return texts_;
  }

 private:
  // The member pointer picks the counter to raise. An event with an empty text adds nothing to
  // texts_, so indexes there do not follow the counts.
  void Count(int Counts::*field, const SessionMessageArgs& args = {}) {
    const std::lock_guard lock(mutex_);
    ++(counts_.*field);
    if (!args.strMessage.empty())
      texts_.push_back(args);
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Counts counts_;
  std::vector<Bytes> messages_;
  std::vector<std::thread::id> receiveThreads_;
  std::vector<SessionMessageArgs> texts_;
};

}  // namespace bloomlet::net::testing
