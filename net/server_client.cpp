/*
 * Ties a set of handlers to one session at a time and replaces that session on each connect. The
 * current session, its event tokens and its thread change together under mutex_, while connecting,
 * sending and waiting happen outside it, because handlers may call back into the client. A
 * disconnected session moves to a retired list until its receive thread has ended, and Shutdown
 * waits for the threads on that list.
 */
#include "net/server_client.h"

#include <algorithm>
#include <iterator>

#include "base/log.h"

namespace bloomlet::net {
namespace {

void LogAtLevel(const SessionMessageArgs& args) {
  switch (args.messageType) {
    case MessageType::NORMAL:
      Log::Info(args.strMessage);
      break;
    case MessageType::WARNING:
      Log::Warning(args.strMessage);
      break;
    case MessageType::ERROR:
      Log::Error(args.strMessage);
      break;
  }
}

// Ignores messageType on purpose of the event: a send failure that the session raises as NORMAL is
// still logged as an error.
void LogAsError(const SessionMessageArgs& args) {
  Log::Error(args.strMessage);
}

template <typename Handler, typename Default>
Handler OrDefault(const Handler& handler, Default fallback) {
  return handler ? handler : Handler(fallback);
}

}  // namespace

ServerClient::ServerClient(EncryptionType sendEncryptionType, EncryptionType recvEncryptionType,
                           SessionHandlers handlers, const CipherKeys& keys)
    : sendEncryptionType_(sendEncryptionType),
      recvEncryptionType_(recvEncryptionType),
      handlers_{
          .OnConnectSuccess = handlers.OnConnectSuccess,
          .OnConnectFail = handlers.OnConnectFail,
          .OnSendSuccess = handlers.OnSendSuccess,
          .OnSendFail = OrDefault(handlers.OnSendFail, LogAsError),
          .OnPacketReceived = handlers.OnPacketReceived,
          .OnPacketFail = OrDefault(handlers.OnPacketFail, LogAsError),
          .OnDisconnected = handlers.OnDisconnected,
          .OnSessionMessage = OrDefault(handlers.OnSessionMessage, LogAtLevel),
      },
      keys_(keys) {}

ServerClient::~ServerClient() {
  Shutdown();
}

ServerClient::Subscription ServerClient::InitializeSessionEvents(Session& session) {
  const auto call = [](const auto& handler) {
    // Captures a reference to the member of handlers_, not a copy, so the client must stay alive
    // as long as a session can raise events.
    return [&handler](const auto&... args) {
      if (handler)
        handler(args...);
    };
  };
  Subscription subscription;
  subscription.connectSuccess = session.OnConnectSuccess.Add([this] {
    // The OnDisconnected subscription does not clear this flag; after the peer closes, it stays
    // true until Disconnect or SetConnected changes it.
    connected_ = true;
    if (handlers_.OnConnectSuccess)
      handlers_.OnConnectSuccess();
  });
  subscription.connectFail = session.OnConnectFail.Add(call(handlers_.OnConnectFail));
  subscription.sendSuccess = session.OnSendSuccess.Add(call(handlers_.OnSendSuccess));
  subscription.sendFail = session.OnSendFail.Add(call(handlers_.OnSendFail));
  subscription.packetReceived = session.OnPacketReceived.Add(call(handlers_.OnPacketReceived));
  subscription.packetFail = session.OnPacketFail.Add(call(handlers_.OnPacketFail));
  subscription.disconnected = session.OnDisconnected.Add(call(handlers_.OnDisconnected));
  subscription.sessionMessage = session.OnSessionMessage.Add(call(handlers_.OnSessionMessage));
  return subscription;
}

void ServerClient::DeInitializeSessionEvents(Session& session, const Subscription& subscription) {
  session.OnConnectSuccess.Remove(subscription.connectSuccess);
  session.OnConnectFail.Remove(subscription.connectFail);
  session.OnSendSuccess.Remove(subscription.sendSuccess);
  session.OnSendFail.Remove(subscription.sendFail);
  session.OnPacketReceived.Remove(subscription.packetReceived);
  session.OnPacketFail.Remove(subscription.packetFail);
  session.OnDisconnected.Remove(subscription.disconnected);
  session.OnSessionMessage.Remove(subscription.sessionMessage);
}

void ServerClient::Connect(const std::string& ip, std::uint16_t port) {
  Disconnect();
  auto session = std::make_shared<Session>(keys_);
  // Both kinds must be set before Session::Connect, which prepares the receiving side with the
  // kind it finds then.
  session->SetSendEncryptionType(sendEncryptionType_);
  session->SetRecvEncryptionType(recvEncryptionType_);
  {
    // Publishes session, tokens and thread in one step, so a Disconnect from another thread finds
    // them together.
    const std::lock_guard lock(mutex_);
    subscription_ = InitializeSessionEvents(*session);
    session_ = session;
    thread_ = session->StartReceiveThread();
  }
  // Must run outside mutex_: it blocks, and a handler it raises may call Send, which locks the
  // same non-recursive mutex. The local pointer keeps the session alive if a handler disconnects
  // it.
  session->Connect(ip, port);
}

void ServerClient::Disconnect() {
  std::shared_ptr<Session> session;
  Subscription subscription;
  std::thread thread;
  // Sessions whose threads have ended; destroyed only after mutex_ is released,
  // since a session's destructor takes its own monitor.
  std::vector<RetiredSession> finished;
  {
    const std::lock_guard lock(mutex_);
    connected_ = false;
    // Taking the session out under the lock means that a second Disconnect finds none and tears
    // nothing down twice.
    session = std::move(session_);
    session_.reset();
    subscription = subscription_;
    thread = std::move(thread_);
    // Registered before anything else, so that a Shutdown on another thread
    // waits for this session's receive thread even while this call runs on it.
    const auto ended =
        std::stable_partition(retired_.begin(), retired_.end(), [](const RetiredSession& retired) {
          // A zero wait only asks whether the thread has ended. Sessions still running stay in
          // front; the ended ones behind them go to finished.
          return !retired.session->WaitForReceiveThreadExit(std::chrono::milliseconds(0));
        });
    std::move(ended, retired_.end(), std::back_inserter(finished));
    retired_.erase(ended, retired_.end());
    if (session && thread.joinable()) {
      // The id is recorded now because a detached std::thread no longer has one.
      retired_.push_back({session, thread.get_id()});
    }
  }
  // Outside mutex_: a handler running under the session's monitor may call into
  // this client while Session::Disconnect waits for that monitor.
  if (session) {
    // This first waits for a handler running on another thread to finish; only then are the
    // subscriptions removed.
    session->Disconnect();
    DeInitializeSessionEvents(*session, subscription);
    session->StopReceiveThread();
  }
  if (thread.joinable()) {
    // Joining could deadlock, since this call may be running on that very thread. The loop holds
    // its own share of the session's state.
    thread.detach();
  }
  // Again after the session's last event: a connect that was finishing may have set it.
  connected_ = false;
}

void ServerClient::Shutdown() {
  Disconnect();
  std::vector<RetiredSession> retired;
  {
    const std::lock_guard lock(mutex_);
    // Emptied under the lock but waited on without it, so handlers that are still running can use
    // the client and finish.
    retired.swap(retired_);
  }
  for (const RetiredSession& entry : retired) {
    // A handler that shuts its own client down cannot wait for its own thread.
    if (entry.thread == std::this_thread::get_id()) {
      continue;
    }
    // The limit applies to each session separately: two stuck threads can hold this call for 20
    // seconds.
    if (!entry.session->WaitForReceiveThreadExit(kShutdownWait)) {
      Log::Warning("A receive thread did not end in time; its handlers may still run");
    }
  }
}

bool ServerClient::Send(const Bytes& packet) {
  // The shared pointer keeps the session alive through the send, even if another thread
  // disconnects meanwhile. A true result says only that a session existed; the outcome is reported
  // through its events.
  const std::shared_ptr<Session> current = session();
  if (!current) {
    return false;
  }
  current->Send(packet);
  return true;
}

std::uint32_t ServerClient::GetPacketCounter() {
  const std::shared_ptr<Session> current = session();
  // Asking advances the counter, so two calls in a row on the same session give different numbers.
  return current ? current->GetPacketCounter() : 0;
}

std::shared_ptr<Session> ServerClient::session() const {
  const std::lock_guard lock(mutex_);
  return session_;
}

}  // namespace bloomlet::net
