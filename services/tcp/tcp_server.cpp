/*
 * Serves TCP connections on one event loop thread and hands their deciphered messages to a
 * handler. Readiness events lead to ReadFrom, which gathers bytes in input_; CutInput turns them
 * into messages in pending_, MakeReady lists the connection, and ServeTurn gives each listed
 * connection a share of handler calls. QueueOutput encodes replies into output_ and Flush writes
 * them, with leftovers waiting until the socket is writable. Deferred work carries a connection id
 * and looks it up again, since the connection may be gone by then. Closing is requested first;
 * Destroy removes the object later.
 */
#include "services/tcp/tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

#include "base/log.h"

namespace bloomlet::services {
namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
// One wake-up reads at most 4 chunks of 16 KiB, so 64 KiB, from a connection before the loop moves
// on.
constexpr int kReadRounds = 4;
// Whole messages a connection may have waiting before reading from it waits.
constexpr std::size_t kMostPending = 64;
// Bytes cut into messages at a time.
constexpr std::size_t kCutSlice = 1024;
// Limits are checked at this pace, so a 10 s frame deadline takes effect up to about half a second
// late.
constexpr auto kSweepInterval = std::chrono::milliseconds(500);
constexpr auto kCloseGrace = std::chrono::seconds(5);
constexpr std::size_t kKeptOutputCapacity = 1024;
// How long accepting rests when the process has no descriptor left.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

// Shortage of kernel memory counts too: like a full descriptor table, it is not cured by trying
// accept again at once.
bool OutOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

std::string ErrnoText() {
  return std::strerror(errno);
}

void SetSocketOption(int fd, int level, int name, int value) {
  setsockopt(fd, level, name, &value, sizeof value);
}

}  // namespace

// The handler is held by reference and must outlive the server, because the destructor may still
// call its OnClose through Stop. One read buffer serves all connections, as reads happen on the
// loop thread one at a time.
TcpServer::TcpServer(TcpServerOptions options, ConnectionHandler& handler)
    : options_(std::move(options)), handler_(handler), readBuffer_(kReadChunk) {}

TcpServer::~TcpServer() {
  Stop();
}

void TcpServer::Start() {
  if (running_) {
    return;
  }
  // A bad key file fails the start, not the first connection.
  static_cast<void>(Keys());
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(options_.listen.port);
  if (inet_pton(AF_INET, options_.listen.bindAddress.c_str(), &address.sin_addr) != 1) {
    throw std::runtime_error(options_.name +
                             ": not a numeric IPv4 address: " + options_.listen.bindAddress);
  }
  // Without SOCK_NONBLOCK the loop in Accept would block the whole server once the backlog is
  // empty, instead of ending with EAGAIN.
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    throw std::runtime_error(options_.name + ": socket: " + ErrnoText());
  }
  SetSocketOption(listenFd_, SOL_SOCKET, SO_REUSEADDR, 1);
  if (bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, SOMAXCONN) != 0) {
    // The text is taken before close, which may overwrite errno.
    const std::string error = ErrnoText();
    close(listenFd_);
    listenFd_ = -1;
    throw std::runtime_error(options_.name + ": cannot listen on " + options_.listen.bindAddress +
                             ":" + std::to_string(options_.listen.port) + ": " + error);
  }
  // With port 0 the kernel picks the port at bind, so the real one is read back here for Port()
  // and the log line.
  socklen_t length = sizeof address;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);

  // The loop is set up before the thread starts, since these calls are allowed from another thread
  // only until Run begins.
  loop_.Watch(listenFd_, false, [this](std::uint32_t) { Accept(); });
  loop_.SetTurn([this] { return ServeTurn(); });
  if (options_.listen.idleTimeout.count() > 0 || options_.listen.frameDeadline.count() > 0) {
    loop_.RunAfter(kSweepInterval, [this] { Sweep(); });
  }
  running_ = true;
  thread_ = std::thread([this] { loop_.Run(); });
  Log::Info("[" + options_.name + "] Listening on " + options_.listen.bindAddress + ":" +
            std::to_string(port_));
}

// Joins the loop thread, so it must be called from a different one. The teardown is posted because
// connections_ and the listener belong to the loop thread, and posted before loop_.Stop() because
// Run still finishes the tasks queued ahead of that call.
void TcpServer::Stop() {
  if (!running_) {
    return;
  }
  running_ = false;
  loop_.Post([this] {
    CloseAll();
    acceptPaused_ = false;
    loop_.Unwatch(listenFd_);
    close(listenFd_);
    listenFd_ = -1;
  });
  loop_.Stop();
  thread_.join();
}

void TcpServer::Post(std::function<void()> task) {
  loop_.Post(std::move(task));
}

Connection* TcpServer::Find(ConnectionId id) {
  const auto found = connections_.find(id);
  return found == connections_.end() ? nullptr : found->second.get();
}

// Off the loop thread the lookup is left to the posted task: the connection may close in between,
// and the message is then dropped.
void TcpServer::SendTo(ConnectionId id, Bytes message) {
  if (loop_.InLoopThread()) {
    if (Connection* connection = Find(id)) {
      connection->Send(message);
    }
    return;
  }
  loop_.Post([this, id, message = std::move(message)] {
    if (Connection* connection = Find(id)) {
      connection->Send(message);
    }
  });
}

// Goes straight to QueueOutput, so closing_ is not looked at here; a peer that has hung up is
// still skipped.
void TcpServer::SendHeld(ConnectionId id, const Bytes& message) {
  const auto found = connections_.find(id);
  if (found == connections_.end() || found->second->peerGone_) {
    return;
  }
  QueueOutput(*found->second, message);
}

// Shares the waitsForBudget_ flag with the budget wait in ServeShare. The flag ends the current
// share after OnMessage returns and makes MakeReady pass the connection over until the timer
// clears it. If it is already set, the timer that is running will wake the connection, so no
// second one is started.
void TcpServer::Postpone(Connection& connection, Bytes message, Clock::duration wait) {
  connection.pending_.push_front(std::move(message));
  if (connection.waitsForBudget_) {
    return;
  }
  connection.waitsForBudget_ = true;
  const ConnectionId id = connection.Id();
  loop_.RunAfter(wait, [this, id] {
    if (Connection* waiting = Find(id)) {
      waiting->waitsForBudget_ = false;
      MakeReady(*waiting);
    }
  });
}

void TcpServer::Accept() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (OutOfDescriptors(errno)) {
        acceptLog_.Warn("[" + options_.name + "] accept failed: " + ErrnoText() +
                        "; new connections wait");
        PauseAccepting();
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        acceptLog_.Warn("[" + options_.name + "] accept failed: " + ErrnoText());
      }
      return;
    }
    std::array<char, INET_ADDRSTRLEN> text{};
    inet_ntop(AF_INET, &peer.sin_addr, text.data(), text.size());
    const std::uint16_t peerPort = ntohs(peer.sin_port);
    const std::uint32_t peerIp = peer.sin_addr.s_addr;
    // Refusal comes before a Connection exists, so the handler sees neither OnOpen nor OnClose for
    // this peer.
    if (const char* refusal = RefusalFor(peerIp)) {
      refusedLog_.Warn("[" + options_.name + "] Refused " + text.data() + ":" +
                       std::to_string(peerPort) + ": " + refusal);
      close(fd);
      continue;
    }
    SetSocketOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    SetSocketOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    // Ids count up and are not reused, so a late timer or task holding an old id finds nothing
    // rather than a newer connection.
    const ConnectionId id = ++lastId_;
    auto connection = std::make_unique<Connection>(
        *this, id, fd, peerIp, text.data(), peerPort,
        WireCodec(options_.receiveKind, options_.sendKind, options_.maxMessageSize, Keys()),
        ChangeBudget(options_.changeBudget));
    Connection& opened = *connection;
    connections_.emplace(id, std::move(connection));
    ++connectionsOfAddress_[peerIp];
    connectionCount_.store(connections_.size());
    loop_.Watch(fd, false, [this, id](std::uint32_t events) { OnReady(id, events); });
    // Called last, when the connection is already registered, counted and watched, so the handler
    // can find it by its id.
    handler_.OnOpen(opened);
  }
}

// Closing connections count as well until Destroy removes them. With a limit of 16 per address,
// the 16th connection finds 15 and is taken; the 17th finds 16 and is refused.
const char* TcpServer::RefusalFor(std::uint32_t peerIp) const {
  if (connections_.size() >= options_.listen.maxConnections) {
    return "too many connections";
  }
  const auto found = connectionsOfAddress_.find(peerIp);
  if (found != connectionsOfAddress_.end() &&
      found->second >= options_.listen.maxConnectionsPerAddress) {
    return "too many connections from this address";
  }
  return nullptr;
}

// The listener is unwatched because a backlog that cannot be accepted would keep waking the loop
// for nothing.
void TcpServer::PauseAccepting() {
  if (acceptPaused_) {
    return;
  }
  acceptPaused_ = true;
  loop_.Unwatch(listenFd_);
  loop_.RunAfter(kAcceptPause, [this] {
    // Stop clears the flag and the descriptor, so a timer that outlasts it does nothing.
    if (!acceptPaused_ || listenFd_ < 0) {
      return;
    }
    // Cleared before Accept runs: if descriptors are still short, PauseAccepting must be able to
    // start another pause.
    acceptPaused_ = false;
    loop_.Watch(listenFd_, false, [this](std::uint32_t) { Accept(); });
    Accept();
  });
}

// Flush and ReadFrom may request a close but do not destroy the connection themselves, so the
// pointer holds through the whole function. Destroy comes last for that reason.
void TcpServer::OnReady(ConnectionId id, std::uint32_t events) {
  Connection* connection = Find(id);
  if (connection == nullptr) {
    return;
  }
  if ((events & EPOLLOUT) != 0) {
    Flush(*connection);
  }
  // Hang-ups and errors go through the read path too, where read() reports them and peerGone_ gets
  // set.
  if ((events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0 && connection->fd_ >= 0) {
    ReadFrom(*connection);
  }
  // A socket that is gone both ways reports so at every wait: it is no longer
  // watched while what it sent is still being served.
  if ((events & (EPOLLHUP | EPOLLERR)) != 0 && connection->peerGone_ && !connection->unwatched_) {
    connection->unwatched_ = true;
    loop_.Unwatch(connection->fd_);
  }
  if (connection->closing_ && connection->outputSent_ >= connection->output_.size()) {
    Destroy(id);
  }
}

void TcpServer::ReadFrom(Connection& connection) {
  if (connection.readPaused_ || connection.peerGone_ || connection.broken_) {
    return;
  }
  // Bounded per wake-up; the rest waits in the socket until these bytes are
  // served.
  for (int round = 0; round < kReadRounds; ++round) {
    const ssize_t count = read(connection.fd_, readBuffer_.data(), readBuffer_.size());
    if (count > 0) {
      // Bytes from a connection that is closing are read and thrown away.
      if (!connection.closing_) {
        connection.input_.insert(connection.input_.end(), readBuffer_.begin(),
                                 readBuffer_.begin() + count);
      }
      continue;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      if (!connection.closing_) {
        LogConnection(connection, count == 0 ? std::string("disconnected")
                                             : std::string("read failed: ") + ErrnoText());
      }
      // Only marks the peer as gone. Messages already received are still served, and AfterTurn
      // closes the connection once none are left.
      connection.peerGone_ = true;
    }
    break;
  }
  CutInput(connection);
  UpdateReading(connection);
  // With nothing to serve, no turn would follow, so the checks for a broken stream or a departed
  // peer are made right here.
  if (!connection.pending_.empty()) {
    MakeReady(connection);
  } else {
    AfterTurn(connection);
  }
}

// Feeds the codec in slices so the limit on waiting messages is checked between them: 2500 bytes
// go in as 1024, 1024 and 452. The limit can be passed by what one slice holds; with 63 waiting, a
// slice with 10 messages makes 73 and the loop stops. The rest stays in input_ from inputCut_ on,
// and AfterTurn resumes there.
void TcpServer::CutInput(Connection& connection) {
  const std::size_t before = connection.pending_.size();
  std::vector<Bytes> cut;
  while (!connection.broken_ && connection.inputCut_ < connection.input_.size() &&
         connection.pending_.size() < kMostPending) {
    const std::size_t slice = std::min(kCutSlice, connection.input_.size() - connection.inputCut_);
    cut.clear();
    connection.broken_ = !connection.codec_.Feed(
        std::span<const Byte>(connection.input_.data() + connection.inputCut_, slice), cut);
    connection.inputCut_ += slice;
    TrackFrame(connection, !cut.empty());
    for (Bytes& message : cut) {
      connection.pending_.push_back(std::move(message));
    }
  }
  if (connection.inputCut_ >= connection.input_.size()) {
    // Swapping with an empty buffer releases the memory, which clear() would keep.
    Bytes().swap(connection.input_);
    connection.inputCut_ = 0;
  }
  // Only whole messages count as activity, so trickling single bytes does not put off the idle
  // timeout.
  if (connection.pending_.size() > before) {
    connection.lastActivity_ = Clock::now();
  }
}

void TcpServer::UpdateReading(Connection& connection) {
  // Reading waits while bytes are still to be cut, so a flooding peer fills
  // its own socket buffer, not the server's memory.
  const bool paused = connection.peerGone_ || connection.broken_ || connection.closing_ ||
                      !connection.input_.empty() || connection.pending_.size() >= kMostPending;
  if (paused != connection.readPaused_ && connection.fd_ >= 0) {
    connection.readPaused_ = paused;
    loop_.SetInterest(connection.fd_, !paused, connection.wantWrite_);
  }
}

// The inTurn_ flag keeps an id from entering ready_ twice, which would give the connection two
// shares in one turn.
void TcpServer::MakeReady(Connection& connection) {
  if (!connection.inTurn_ && !connection.waitsForBudget_) {
    connection.inTurn_ = true;
    ready_.push_back(connection.Id());
  }
}

// The list is swapped out first, so connections made ready during this turn wait for the next one.
// With 8 messages per turn and budget to spare, a connection holding 20 is served 8, 8 and 4 over
// three turns. While inTurn_ is set, QueueOutput collects replies in written_ instead of sending
// each one.
bool TcpServer::ServeTurn() {
  if (ready_.empty()) {
    return false;
  }
  std::vector<ConnectionId> turn;
  turn.swap(ready_);
  const Clock::time_point now = Clock::now();
  inTurn_ = true;
  for (const ConnectionId id : turn) {
    if (Connection* connection = Find(id)) {
      connection->inTurn_ = false;
      ServeShare(*connection, now);
      served_.push_back(id);
    }
  }
  // What the handler let go already leaves before it finishes the turn.
  FlushWritten();
  handler_.OnTurnEnd();
  inTurn_ = false;
  std::vector<ConnectionId> served;
  served.swap(served_);
  for (const ConnectionId id : served) {
    if (Connection* connection = Find(id)) {
      AfterTurn(*connection);
    }
  }
  // Covers connections that were sent something during the turn without being served in it, such
  // as the receivers of another peer's message.
  FlushWritten();
  return !ready_.empty();
}

void TcpServer::FlushWritten() {
  std::vector<ConnectionId> written;
  written.swap(written_);
  for (const ConnectionId id : written) {
    if (Connection* connection = Find(id)) {
      // Cleared before the write, so output queued later puts the connection on the list again.
      connection->flushAfterTurn_ = false;
      Flush(*connection);
    }
  }
}

void TcpServer::Gather(const std::function<void()>& work) {
  const bool outer = !gathering_ && !inTurn_;
  gathering_ = true;
  try {
    work();
  } catch (...) {
    gathering_ = !outer;
    throw;
  }
  if (outer) {
    gathering_ = false;
    FlushWritten();
  }
}

void TcpServer::ServeShare(Connection& connection, Clock::time_point now) {
  for (std::size_t served = 0;
       served < options_.messagesPerTurn && !connection.closing_ && !connection.pending_.empty();
       ++served) {
    if (!connection.budget_.HasRoom(now)) {
      // Its messages wait until the budget has room again; others go on.
      connection.waitsForBudget_ = true;
      const ConnectionId id = connection.Id();
      loop_.RunAfter(connection.budget_.WaitForRoom(now), [this, id] {
        if (Connection* waiting = Find(id)) {
          waiting->waitsForBudget_ = false;
          MakeReady(*waiting);
        }
      });
      return;
    }
    // Taken off the queue before the handler runs, because Postpone may push the message back to
    // the front during the call.
    const Bytes message = std::move(connection.pending_.front());
    connection.pending_.pop_front();
    try {
      handler_.OnMessage(connection, message);
    } catch (const std::exception& error) {
      Log::Error("[" + options_.name + "] " + connection.Peer() +
                 " message failed: " + error.what());
      // RequestClose only schedules the removal, so the reference stays valid here; closing_ then
      // ends the loop.
      RequestClose(connection);
    }
    if (connection.waitsForBudget_) {
      return;  // postponed
    }
  }
}

// Flushes first, as a failed write can itself set closing_, and messages still waiting are then
// dropped. Otherwise the queue is refilled from input_ and the connection lines up for another
// turn. One that waits for its budget is left out by MakeReady and returns through its timer.
void TcpServer::AfterTurn(Connection& connection) {
  Flush(connection);
  if (connection.closing_) {
    connection.pending_.clear();
    return;
  }
  CutInput(connection);
  UpdateReading(connection);
  if (!connection.pending_.empty()) {
    MakeReady(connection);
    return;
  }
  // What a peer sent before its stream broke, or before it hung up, has been
  // served.
  if (connection.broken_) {
    malformedLog_.Warn("[" + options_.name + "] " + connection.Peer() +
                       " sent a malformed frame (" + connection.codec_.FailureReason() +
                       "); closing");
    RequestClose(connection);
  } else if (connection.peerGone_) {
    // The replies went out in the write above; nothing more can reach it.
    connection.output_.clear();
    connection.outputSent_ = 0;
    RequestClose(connection);
  }
}

// A default time_point means no frame is under way. If the first bytes are cut at 0 s and more
// follow at 3 s and 9 s, the start stays at 0 s. When a slice completes one frame and begins
// another, the clock restarts for the new one.
void TcpServer::TrackFrame(Connection& connection, bool completedFrames) {
  // Only the first byte of a frame starts its clock: a drip cannot extend it.
  if (!connection.codec_.InFrame()) {
    connection.frameStartedAt_ = {};
  } else if (completedFrames || connection.frameStartedAt_ == Clock::time_point{}) {
    connection.frameStartedAt_ = Clock::now();
  }
}

void TcpServer::QueueOutput(Connection& connection, const Bytes& message) {
  const Bytes frame = connection.codec_.Encode(message);
  if (frame.empty()) {
    Log::Error("[" + options_.name + "] " + connection.Peer() + " message could not be framed");
    return;
  }
  // Only unsent bytes count. With a limit of 1,048,576 and 1,048,000 unsent, a frame of 576 bytes
  // still fits and one of 577 closes the connection. The queue is emptied so that the close does
  // not wait for a peer that is not reading.
  if (connection.output_.size() - connection.outputSent_ + frame.size() >
      options_.maxPendingOutput) {
    LogConnection(connection, "does not read its messages; closing");
    connection.output_.clear();
    connection.outputSent_ = 0;
    RequestClose(connection);
    return;
  }
  connection.output_.insert(connection.output_.end(), frame.begin(), frame.end());
  // A turn's answers go out together once the turn is over.
  if (!inTurn_ && !gathering_) {
    Flush(connection);
  } else if (!connection.flushAfterTurn_) {
    connection.flushAfterTurn_ = true;
    written_.push_back(connection.Id());
  }
}

void TcpServer::Flush(Connection& connection) {
  while (connection.outputSent_ < connection.output_.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; the default SIGPIPE would
    // end the process.
    const ssize_t count = send(connection.fd_, connection.output_.data() + connection.outputSent_,
                               connection.output_.size() - connection.outputSent_, MSG_NOSIGNAL);
    if (count > 0) {
      connection.outputSent_ += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Sent bytes are cut off only once they exceed 16 KiB, because erasing moves everything
      // behind them. After 5000 sent bytes just the offset advances; after 20,000 they are erased
      // and the offset returns to 0.
      if (connection.outputSent_ > kReadChunk) {
        connection.output_.erase(
            connection.output_.begin(),
            connection.output_.begin() + static_cast<std::ptrdiff_t>(connection.outputSent_));
        connection.outputSent_ = 0;
      }
      // Write interest is on only while output is stuck, since a socket with room would otherwise
      // report itself writable at every wait.
      if (!connection.wantWrite_) {
        connection.wantWrite_ = true;
        loop_.SetInterest(connection.fd_, !connection.readPaused_, true);
      }
      return;
    }
    // The peer is gone: what is queued cannot be delivered.
    connection.output_.clear();
    connection.outputSent_ = 0;
    RequestClose(connection);
    break;
  }
  // An idle connection keeps no room from its largest burst.
  if (connection.output_.capacity() > kKeptOutputCapacity) {
    Bytes().swap(connection.output_);
  } else {
    connection.output_.clear();
  }
  connection.outputSent_ = 0;
  if (connection.wantWrite_) {
    connection.wantWrite_ = false;
    loop_.SetInterest(connection.fd_, !connection.readPaused_, false);
  }
}

// Tests closeRequested_ rather than closing_, so a connection already marked as closing still gets
// its removal scheduled, and only once. If output remains when the posted task runs, OnReady
// destroys the connection after the last byte is out. The grace timer does nothing if the
// connection is gone by then.
void TcpServer::RequestClose(Connection& connection) {
  if (connection.closeRequested_) {
    return;
  }
  connection.closing_ = true;
  connection.closeRequested_ = true;
  const ConnectionId id = connection.Id();
  // Destroyed once its output is out, never inside the caller's frame; a
  // peer that does not take its last output is dropped after a grace time.
  loop_.Post([this, id] {
    Connection* closing = Find(id);
    if (closing != nullptr && closing->outputSent_ >= closing->output_.size()) {
      Destroy(id);
    }
  });
  loop_.RunAfter(kCloseGrace, [this, id] { Destroy(id); });
}

// May be called repeatedly for one id; later calls find nothing. The connection leaves the map
// before OnClose, so Find no longer returns it to the handler, while the object itself lives until
// this function ends.
void TcpServer::Destroy(ConnectionId id) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) {
    return;
  }
  std::unique_ptr<Connection> connection = std::move(found->second);
  connections_.erase(found);
  connectionCount_.store(connections_.size());
  const auto address = connectionsOfAddress_.find(connection->peerIp_);
  if (address != connectionsOfAddress_.end() && --address->second == 0) {
    // Addresses without connections are removed, so the map does not grow with every peer ever
    // seen.
    connectionsOfAddress_.erase(address);
  }
  loop_.Unwatch(connection->fd_);
  connection->closing_ = true;
  handler_.OnClose(*connection);
}

void TcpServer::Sweep() {
  const auto now = std::chrono::steady_clock::now();
  const auto idleTimeout = options_.listen.idleTimeout;
  const auto frameDeadline = options_.listen.frameDeadline;
  // Expired connections are collected first and closed afterwards, so closing cannot disturb the
  // map during the walk. The reasons are string literals, so the pointers stay valid.
  std::vector<std::pair<ConnectionId, const char*>> expired;
  for (const auto& [id, connection] : connections_) {
    if (connection->closing_) {
      continue;
    }
    if (frameDeadline.count() > 0 && connection->codec_.InFrame() &&
        now - connection->frameStartedAt_ > frameDeadline) {
      expired.emplace_back(id, "did not complete its frame in time");
    } else if (idleTimeout.count() > 0 && now - connection->lastActivity_ > idleTimeout) {
      expired.emplace_back(id, "idle for too long");
    }
  }
  for (const auto& [id, reason] : expired) {
    if (Connection* connection = Find(id)) {
      connection->Close(reason);
    }
  }
  loop_.RunAfter(kSweepInterval, [this] { Sweep(); });
}

void TcpServer::CloseAll() {
  // The ids are copied because Destroy erases from connections_, which would invalidate the
  // iterator of a direct loop.
  std::vector<ConnectionId> ids;
  ids.reserve(connections_.size());
  for (const auto& entry : connections_) {
    ids.push_back(entry.first);
  }
  for (const ConnectionId id : ids) {
    Destroy(id);
  }
}

const net::CipherKeys& TcpServer::Keys() const {
  return options_.keys != nullptr ? *options_.keys : net::CipherKeys::Default();
}

void TcpServer::LogConnection(const Connection& connection, std::string_view what) const {
  Log::Info("[" + options_.name + "] " + connection.Peer() + " " + std::string(what));
}

}  // namespace bloomlet::services
