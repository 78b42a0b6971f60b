/*
 * Runs one TCP connection: it connects, enciphers and writes packets, and cuts received bytes into
 * messages that it raises as events. The work is done in a State shared by the Session and its
 * receive threads, so a thread can finish after the Session is gone. One recursive lock covers
 * connecting, sending, receiving and the handlers they raise. Disconnect sets a flag before it
 * takes that lock, and the waiting loops poll in short rounds to notice it. Neither that flag nor
 * the stop flag is ever cleared, so a new connection after a disconnect needs a new Session.
 */
#include "net/session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>

#include "base/log.h"
#include "net/crypto_context.h"
#include "net/garden_cipher.h"
#include "net/packet.h"

namespace bloomlet::net {
namespace {

std::string ErrorText(int error) {
  return std::system_category().message(error);
}

// Non-blocking, so that waiting happens in poll with a time limit, where the loops can notice a
// Disconnect.
int OpenSocket(int family) {
  return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

SessionMessageArgs Message(std::string text, MessageType type) {
  return SessionMessageArgs{std::move(text), type};
}

}  // namespace

struct Session::State {
  // A socket that cannot be created is only logged here and leaves fd negative; Connect then
  // reports it through OnSessionMessage.
  State(const CipherKeys& keys, std::size_t receiveBufferSize)
      : keys(keys),
        cryptoSendContext(keys),
        cutter(EncryptionType::NULL_, keys, receiveBufferSize),
        fd(OpenSocket(AF_INET)),
        wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd < 0) {
      const int error = errno;
      Log::Error("Session: cannot create a socket: " + ErrorText(error));
    }
  }

  ~State() {
    if (fd >= 0)
      ::close(fd);
    if (wakeFd >= 0)
      ::close(wakeFd);
  }

  // Raises unless Disconnect() has been called. A handler's exception is logged
  // and goes no further: a malformed message is dropped, the session goes on.
  template <typename Raised, typename... Args>
  void Raise(const char* name, Raised&& event, Args&&... args) {
    // Disconnect sets closed before it waits for the lock, so events that would follow in an
    // operation still under way are suppressed, OnDisconnected included.
    if (closed.load()) {
      return;
    }
    try {
      event(std::forward<Args>(args)...);
    } catch (const PacketError& error) {
      LogDropped(name, error);
    } catch (const std::exception& error) {
      LogFailed(name, error);
    }
  }
  [[gnu::cold, gnu::noinline]] static void LogDropped(const char* name, const PacketError& error) {
    Log::Error(std::string("Session: dropped a malformed message in ") + name + ": " +
               error.what());
  }
  [[gnu::cold, gnu::noinline]] static void LogFailed(const char* name,
                                                     const std::exception& error) {
    Log::Error(std::string("Session: ") + name + " handler failed: " + error.what());
  }

  // Wakes the receive thread from its poll. The eventfd stays readable until it is read, so a kick
  // sent just before the poll begins is not lost, and several kicks merge into one wake-up.
  // Without an eventfd the thread still wakes at each poll timeout.
  void Kick() const {
    if (wakeFd >= 0) {
      const std::uint64_t one = 1;
      [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof one);
    }
  }

  // Under thisLock. Raises OnDisconnected once, on the change of state.
  void MarkDisconnected() {
    // The exchange returns the previous state, so only the first of several calls after a loss
    // sees SESSION_CONNECTED and raises the event.
    if (sessionState.exchange(SessionState::SESSION_DISCONNECTED) ==
        SessionState::SESSION_CONNECTED) {
      Raise("OnDisconnected", OnDisconnected);
    }
  }

  // Under thisLock: the connection can no longer be used.
  void LoseConnection() {
    // Shut down but not closed: the receive thread may be polling this descriptor without the
    // lock, and a closed number could be reused for another file.
    if (fd >= 0)
      ::shutdown(fd, SHUT_RDWR);
    peerGone = true;
  }

  void Connect(const std::string& ip, std::uint16_t port);
  bool AwaitConnected();
  void Disconnect();
  void Send(const Bytes& packet);
  Bytes Encipher(const Bytes& packet);
  int WriteAll(const Bytes& bytes);
  void Receive();
  FrameCutter::Result CutReceived();
  void WaitForInput();
  static void RunLoop(const std::shared_ptr<State>& state);

  const CipherKeys keys;
  // Recursive because handlers run while it is held, and a handler may call Send or Disconnect on
  // the same thread.
  std::recursive_mutex thisLock;
  // Guarded by thisLock.
  CryptoContext cryptoSendContext;
  FrameCutter cutter;
  int fd;
  // Set once the connection is lost. Where the loss itself raised no OnDisconnected, the next Send
  // or Receive that finds this flag does so.
  bool peerGone = false;

  const int wakeFd;
  std::atomic<SessionState> sessionState{SessionState::SESSION_DISCONNECTED};
  // Ends the receive loop but leaves the connection open, unlike closed, which ends both.
  std::atomic<bool> threadStop{false};
  std::atomic<bool> closed{false};
  std::atomic<std::uint32_t> packetCount{0};
  std::atomic<EncryptionType> sendEncryptionType{EncryptionType::NULL_};
  std::atomic<EncryptionType> recvEncryptionType{EncryptionType::NULL_};

  mutable std::mutex runningMutex;
  mutable std::condition_variable runningChanged;
  // Receive threads started and not yet finished; guarded by runningMutex, not by thisLock, so
  // that waiting for their exit does not hold up a handler.
  int runningLoops = 0;

  Event<> OnConnectSuccess;
  Event<const SessionMessageArgs&> OnConnectFail;
  Event<> OnSendSuccess;
  Event<const SessionMessageArgs&> OnSendFail;
  Event<const ReceiveArgs&> OnPacketReceived;
  Event<const SessionMessageArgs&> OnPacketFail;
  Event<> OnDisconnected;
  Event<const SessionMessageArgs&> OnSessionMessage;
  // Receive thread only (under thisLock).
  EventRaiser<const ReceiveArgs&> raisePacketReceived{OnPacketReceived};
};

// Holds thisLock from start to finish, handlers included. The address must be numeric, IPv4 or
// IPv6; host names are not resolved and end in OnConnectFail.
void Session::State::Connect(const std::string& ip, std::uint16_t port) {
  const std::lock_guard lock(thisLock);
  if (closed.load()) {
    return;
  }
  if (fd < 0) {
    Raise("OnSessionMessage", OnSessionMessage,
          Message("Error: tcpClient == null", MessageType::ERROR));
    return;
  }
  sockaddr_storage address{};
  socklen_t addressLength = 0;
  int family = AF_INET;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  if (::inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    addressLength = sizeof(sockaddr_in);
  } else if (::inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    addressLength = sizeof(sockaddr_in6);
  } else {
    Raise("OnConnectFail", OnConnectFail,
          Message("SocketException: An invalid IP address was specified: '" + ip + "'",
                  MessageType::ERROR));
    return;
  }
  // The constructor opened an IPv4 socket, which cannot connect to an IPv6 address. The old one is
  // closed only after its replacement exists, so fd stays valid on failure.
  if (family == AF_INET6) {
    const int replacement = OpenSocket(AF_INET6);
    if (replacement < 0) {
      const int error = errno;
      Raise("OnConnectFail", OnConnectFail,
            Message("SocketException: " + ErrorText(error), MessageType::ERROR));
      return;
    }
    ::close(fd);
    fd = replacement;
  }
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), addressLength) != 0) {
    const int error = errno;
    // A non-blocking connect normally reports EINPROGRESS, and an interrupted one also goes on in
    // the background; AwaitConnected collects the outcome of both.
    if (error != EINPROGRESS && error != EINTR) {
      Raise("OnConnectFail", OnConnectFail,
            Message("SocketException: " + ErrorText(error), MessageType::ERROR));
      return;
    }
  }
  if (!AwaitConnected()) {
    return;
  }
  const int noDelay = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  // The receive cipher is fixed here for the whole connection, before the state lets Receive use
  // the cutter.
  cutter.Reset(recvEncryptionType.load());
  // Must come before OnConnectSuccess, because Send silently drops packets in any other state, and
  // a handler may want to send at once.
  sessionState = SessionState::SESSION_CONNECTED;
  // Until now the receive thread watched only wakeFd; the kick makes it look again and add the
  // socket. It then waits for thisLock in Receive, so it delivers no message until the
  // OnConnectSuccess handler has returned.
  Kick();
  Raise("OnConnectSuccess", OnConnectSuccess);
}

// Waits for a started connect; false when it failed (OnConnectFail raised) or
// Disconnect() aborted it.
bool Session::State::AwaitConnected() {
  while (true) {
    if (closed.load()) {
      return false;
    }
    pollfd writable{fd, POLLOUT, 0};
    // The socket alone is watched, so a Disconnect is noticed at the latest when this round times
    // out. There is no overall limit here; the loop goes on until the system reports an outcome.
    const int ready = ::poll(&writable, 1, kPollIntervalMs);
    if (ready < 0 && errno != EINTR) {
      const int error = errno;
      Raise("OnConnectFail", OnConnectFail,
            Message("SocketException: " + ErrorText(error), MessageType::ERROR));
      return false;
    }
    if (ready > 0) {
      break;
    }
  }
  int error = 0;
  socklen_t length = sizeof error;
  // A socket also becomes ready when its connect has failed, so readiness alone proves nothing;
  // SO_ERROR holds the actual result.
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
    error = errno;
  }
  if (error != 0) {
    Raise("OnConnectFail", OnConnectFail,
          Message("SocketException: " + ErrorText(error), MessageType::ERROR));
    return false;
  }
  return true;
}

// The flag must be set before the lock is taken: a Connect or Send waiting in a poll round holds
// the lock and gives it up only when it sees closed. Once the lock is obtained, no handler is
// running on another thread, and no further one will start.
void Session::State::Disconnect() {
  closed = true;
  Kick();
  const std::lock_guard lock(thisLock);
  if (fd >= 0) {
    ::shutdown(fd, SHUT_RDWR);
  }
}

// Called under thisLock, which guards the send context. The cipher kind is read for each packet,
// so a change applies from the next Send.
Bytes Session::State::Encipher(const Bytes& packet) {
  switch (sendEncryptionType.load()) {
    case EncryptionType::GARDENCRYPT:
      return EncryptGardenMessage(packet, keys);
    case EncryptionType::MERSENNE:
      return cryptoSendContext.encrypt(packet);
    case EncryptionType::NULL_:
    case EncryptionType::Q7KCRYPT:
      break;
  }
  return packet;
}

// 0 when every byte went out, else the error number.
int Session::State::WriteAll(const Bytes& bytes) {
  std::size_t done = 0;
  int waited = 0;
  while (done < bytes.size()) {
    // A send may take only part: of 100 bytes it may accept 60, and the next round offers the 40
    // from offset 60. MSG_NOSIGNAL turns a broken connection into an error number instead of a
    // SIGPIPE that could end the process.
    const ssize_t sent =
        ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      done += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (closed.load())
        return ECANCELED;
      if (waited >= kSendTimeoutMs)
        return ETIMEDOUT;
      pollfd writable{fd, POLLOUT, 0};
      ::poll(&writable, 1, kPollIntervalMs);
      // Counts each poll as a full interval and is not reset when bytes go out, so kSendTimeoutMs
      // bounds the waiting for the whole message.
      waited += kPollIntervalMs;
      continue;
    }
    return sent < 0 ? errno : EPIPE;
  }
  return 0;
}

void Session::State::Send(const Bytes& packet) {
  // Tested before locking, so that a caller without a connection returns at once instead of
  // waiting behind a Connect in progress.
  if (packet.empty() || sessionState.load() != SessionState::SESSION_CONNECTED) {
    return;
  }
  // Enciphering and writing share one hold of the lock, so packets from several threads go out
  // whole and in the order in which they were enciphered.
  const std::lock_guard lock(thisLock);
  if (closed.load()) {
    return;
  }
  if (peerGone) {
    MarkDisconnected();
    return;
  }
  if (fd < 0) {
    Raise("OnSendFail", OnSendFail, Message("Write 실패", MessageType::NORMAL));
    return;
  }
  Bytes wire;
  try {
    wire = Encipher(packet);
  } catch (const std::exception& error) {
    // Nothing has been written yet, so the stream is intact and the connection stays up.
    Raise("OnSessionMessage", OnSessionMessage, Message(error.what(), MessageType::NORMAL));
    return;
  }
  if (const int error = WriteAll(wire); error != 0) {
    // Part of the message may already be out, and the peer would take the next one for its
    // remainder, so the connection is given up. OnDisconnected follows from the next Receive or
    // Send.
    LoseConnection();
    Raise("OnSessionMessage", OnSessionMessage,
          Message("Unable to write data to the transport connection: " + ErrorText(error),
                  MessageType::NORMAL));
    return;
  }
  Raise("OnSendSuccess", OnSendSuccess);
}

// Does at most one recv per call; bytes left in the socket make the next poll return at once.
void Session::State::Receive() {
  if (sessionState.load() != SessionState::SESSION_CONNECTED) {
    return;
  }
  const std::lock_guard lock(thisLock);
  // The state is tested again because it may have changed while this thread waited for the lock.
  if (closed.load() || sessionState.load() != SessionState::SESSION_CONNECTED) {
    return;
  }
  if (peerGone) {
    MarkDisconnected();
    return;
  }
  const std::span<Byte> space = cutter.FreeSpace();
  // A recv into an empty span would return 0 and look like an orderly close by the peer, so a full
  // buffer is handled separately, as a lost connection.
  if (space.empty()) {
    LoseConnection();
    MarkDisconnected();
    return;
  }
  const ssize_t received = ::recv(fd, space.data(), space.size(), MSG_DONTWAIT);
  if (received > 0) {
    cutter.Commit(static_cast<std::size_t>(received));
    // Any other result means that the cutter could not go on with the stream, so the connection
    // ends here.
    if (CutReceived() != FrameCutter::Result::kOk) {
      LoseConnection();
      MarkDisconnected();
    }
    return;
  }
  if (received == 0) {
    if (cutter.receiveSize() > 0) {
      Log::Warning("Session: connection closed inside a frame; " +
                   std::to_string(cutter.receiveSize()) + " bytes dropped");
    }
    LoseConnection();
    MarkDisconnected();
    return;
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
    return;
  }
  const int error = errno;
  // Only marks the loss, so OnPacketFail is raised first and OnDisconnected comes with the next
  // Receive or Send.
  LoseConnection();
  Raise("OnPacketFail", OnPacketFail,
        Message("SocketException: " + ErrorText(error), MessageType::ERROR));
}

// Raises every complete message. A handler's exception drops only its own
// message: the cutter has moved past it, and the cut goes on from there.
FrameCutter::Result Session::State::CutReceived() {
  const auto raise = [this](std::span<const Byte> message) {
    // One recv can bring several messages; if the handler of the first disconnects, the others are
    // cut but not raised.
    if (!closed.load()) {
      raisePacketReceived(ReceiveArgs(message));
    }
  };
  while (true) {
    try {
      return cutter.Cut(raise);
    } catch (const PacketError& error) {
      LogDropped("OnPacketReceived", error);
    } catch (const std::exception& error) {
      LogFailed("OnPacketReceived", error);
    }
  }
}

// Copies the descriptor under the lock but polls without it, so that senders are not blocked while
// the line is quiet. Unconnected or lost, it watches only wakeFd, since a shut-down socket would
// be ready at once each time and make the loop spin.
void Session::State::WaitForInput() {
  int socket = -1;
  {
    const std::lock_guard lock(thisLock);
    if (sessionState.load() == SessionState::SESSION_CONNECTED && !peerGone) {
      socket = fd;
    }
  }
  pollfd watched[2] = {{wakeFd, POLLIN, 0}, {socket, POLLIN, 0}};
  ::poll(watched, socket >= 0 ? 2 : 1, kPollIntervalMs);
  if ((watched[0].revents & POLLIN) != 0) {
    std::uint64_t count = 0;
    // One read sets the eventfd's counter back to zero; otherwise every later poll would return
    // immediately.
    [[maybe_unused]] const auto read = ::read(wakeFd, &count, sizeof count);
  }
}

// The caller's shared pointer keeps the State alive throughout, even if a handler destroys the
// Session on this very thread.
void Session::State::RunLoop(const std::shared_ptr<State>& state) {
  try {
    while (!state->threadStop.load() && !state->closed.load()) {
      state->WaitForInput();
      if (state->threadStop.load() || state->closed.load()) {
        break;
      }
      state->Receive();
    }
  } catch (const std::exception& error) {
    Log::Error(std::string("Session: receive thread ended: ") + error.what());
  }
  // Reached after a normal stop and after a caught exception alike, so WaitForReceiveThreadExit
  // learns of both.
  const std::lock_guard lock(state->runningMutex);
  --state->runningLoops;
  state->runningChanged.notify_all();
}

Session::Session(const CipherKeys& keys, std::size_t receiveBufferSize)
    : state_(std::make_shared<State>(keys, receiveBufferSize)),
      OnConnectSuccess(state_->OnConnectSuccess),
      OnConnectFail(state_->OnConnectFail),
      OnSendSuccess(state_->OnSendSuccess),
      OnSendFail(state_->OnSendFail),
      OnPacketReceived(state_->OnPacketReceived),
      OnPacketFail(state_->OnPacketFail),
      OnDisconnected(state_->OnDisconnected),
      OnSessionMessage(state_->OnSessionMessage) {}

// Does not join the receive thread, but waits in Disconnect for a handler running on another
// thread. On the handler's own thread the recursive lock lets it pass.
Session::~Session() {
  state_->threadStop = true;
  state_->Disconnect();
}

void Session::SetSendEncryptionType(EncryptionType kind) {
  state_->sendEncryptionType = kind;
}
// Takes effect at the next successful Connect, which passes the kind to the cutter; set it before
// connecting.
void Session::SetRecvEncryptionType(EncryptionType kind) {
  state_->recvEncryptionType = kind;
}
EncryptionType Session::sendEncryptionType() const {
  return state_->sendEncryptionType.load();
}
EncryptionType Session::recvEncryptionType() const {
  return state_->recvEncryptionType.load();
}
SessionState Session::sessionState() const {
  return state_->sessionState.load();
}

void Session::Connect(const std::string& ip, std::uint16_t port) {
  state_->Connect(ip, port);
}
void Session::Disconnect() {
  state_->Disconnect();
}
void Session::Send(const Bytes& packet) {
  state_->Send(packet);
}
// Each call takes a new number, starting at 1 and wrapping to 0 after 4294967295; the atomic
// increment keeps two threads from getting the same one.
std::uint32_t Session::GetPacketCounter() {
  return ++state_->packetCount;
}
void Session::Receive() {
  state_->Receive();
}

std::thread Session::StartReceiveThread() {
  {
    const std::lock_guard lock(state_->runningMutex);
    // Counted before the thread exists, so a wait that begins right after this call cannot see
    // zero and return too early.
    ++state_->runningLoops;
  }
  // Captures the shared State and not this, because the thread may outlive the Session.
  return std::thread([state = state_] { State::RunLoop(state); });
}

void Session::StopReceiveThread() {
  state_->threadStop = true;
  state_->Kick();
}

// True as soon as no loop is left, at once if none was started; false on timeout. Called from the
// receive thread itself it can only time out, as that loop is still counted.
bool Session::WaitForReceiveThreadExit(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->runningMutex);
  return state_->runningChanged.wait_for(lock, timeout,
                                         [this] { return state_->runningLoops == 0; });
}

}  // namespace bloomlet::net
