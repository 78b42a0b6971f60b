/*
 * Relays garden connections through loopback and shows the observer a copy of each message. Open
 * connects to the server, opens a listener, records the alias and starts a thread that runs
 * Relay::Run. That thread accepts one client, then copies bytes between the two sockets until a
 * side ends or `stop` is set. The mutex guards the relay list and the aliases; a running relay
 * shares just its two atomic flags with the tap. Finished relays are joined and removed by the
 * next Open, or joined by the destructor.
 */
#include "apps/bloomlet-cli/garden_tap.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

#include "net/cipher_keys.h"
#include "net/encryption_type.h"
#include "net/frame_cutter.h"

namespace bloomlet::cli {
namespace {

// Waits in the relay are cut into slices of this length, since `stop` is a plain flag that cannot
// wake a poll.
constexpr int kPollMs = 100;

std::string ErrnoText(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it when destroyed; -1 means none. It can be moved but not copied,
// so a descriptor is not closed twice.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    // Without this test, moving an Fd onto itself would close the descriptor and lose it.
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }

 private:
  int fd_ = -1;
};

// A blocking TCP connection to a numeric address, or none.
Fd ConnectTo(const scene::Endpoint& to, std::string* error) {
  addrinfo hints{};
  // Numbers only: a host name is refused here rather than looked up, which could block for longer
  // than the connect timeout.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(to.port);
  if (const int rc = ::getaddrinfo(to.ip.c_str(), port.c_str(), &hints, &found); rc != 0) {
    *error = "bad garden server address \"" + to.ip + "\": " + ::gai_strerror(rc);
    return Fd();
  }
  // Non-blocking, so that connect returns at once and the wait can be limited. The socket stays
  // that way, and WriteAll and Run count on it.
  Fd fd(::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) {
    *error = ErrnoText("socket");
    ::freeaddrinfo(found);
    return Fd();
  }
  int rc = ::connect(fd.get(), found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (rc != 0 && errno != EINPROGRESS) {
    *error = ErrnoText("connect to " + to.ip + ":" + port);
    return Fd();
  }
  if (rc != 0) {
    // The socket turns writable when the attempt is over, whether it worked or not; SO_ERROR then
    // tells which.
    pollfd p{fd.get(), POLLOUT, 0};
    const int timeoutMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(GardenTap::kConnectTimeout).count());
    if (::poll(&p, 1, timeoutMs) != 1) {
      *error = "connect to " + to.ip + ":" + port + ": timed out";
      return Fd();
    }
    int soError = 0;
    socklen_t length = sizeof soError;
    ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &soError, &length);
    if (soError != 0) {
      // ErrnoText reads errno, while getsockopt delivered the connect error in a variable.
      errno = soError;
      *error = ErrnoText("connect to " + to.ip + ":" + port);
      return Fd();
    }
  }
  return fd;
}

Fd ListenOnLoopback(std::uint16_t* port, std::string* error) {
  Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) {
    *error = ErrnoText("socket");
    return Fd();
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads back which one.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd.get(), 1) != 0 ||
      ::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    *error = ErrnoText("loopback listener");
    return Fd();
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// Writes all of `data`; false when the peer is gone or `stop` is set.
bool WriteAll(int fd, std::span<const Byte> data, const std::atomic<bool>& stop) {
  while (!data.empty()) {
    // With MSG_NOSIGNAL a vanished peer makes send fail, instead of raising SIGPIPE and ending the
    // process.
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      // send may take less than it was given: if it takes 10000 of 16384 bytes, the loop goes on
      // with the last 6384.
      data = data.subspan(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (stop) {
        return false;
      }
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, kPollMs);
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

// State of one relayed connection. The tap sets `stop` to end the thread; the thread sets
// `finished` to say that it can be joined. The sockets close with the Relay, so the thread must be
// joined before it is destroyed.
struct GardenTap::Relay {
  scene::Endpoint upstream;
  scene::Endpoint local;
  Fd server;
  Fd listener;
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  std::thread thread;

  void Run(const MessageObserver& onMessage, const EndObserver& onEnd);
  // The client's connection, or none when it never came or we were stopped.
  Fd Accept();
};

Fd GardenTap::Relay::Accept() {
  const auto deadline = std::chrono::steady_clock::now() + kAcceptTimeout;
  while (!stop && std::chrono::steady_clock::now() < deadline) {
    pollfd p{listener.get(), POLLIN, 0};
    if (::poll(&p, 1, kPollMs) == 1) {
      Fd client(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (client) {
        return client;
      }
    }
  }
  return Fd();
}

void GardenTap::Relay::Run(const MessageObserver& onMessage, const EndObserver& onEnd) {
  Fd client = Accept();
  // One client per relay: once the listener is closed, further connections to this port are
  // refused.
  listener.Close();
  if (!client) {
    finished = true;
    // A relay stopped by the destructor ends without calling onEnd.
    if (!stop) {
      onEnd(upstream, "the client never connected");
    }
    return;
  }
  const net::CipherKeys& keys = net::CipherKeys::Default();
  // [0] client to server, [1] server to client.
  std::array<net::FrameCutter, 2> cutters{net::FrameCutter(net::EncryptionType::GARDENCRYPT, keys),
                                          net::FrameCutter(net::EncryptionType::GARDENCRYPT, keys)};
  const std::array<int, 2> from{client.get(), server.get()};
  const std::array<int, 2> to{server.get(), client.get()};
  const std::array<GardenDirection, 2> direction{GardenDirection::Sent, GardenDirection::Received};
  std::array<bool, 2> decoding{true, true};
  std::array<Byte, 16384> buffer{};
  std::string how;
  while (!stop && how.empty()) {
    std::array<pollfd, 2> fds{pollfd{from[0], POLLIN, 0}, pollfd{from[1], POLLIN, 0}};
    if (::poll(fds.data(), fds.size(), kPollMs) <= 0) {
      continue;
    }
    for (std::size_t side = 0; side < 2 && how.empty(); ++side) {
      // Hang-ups and errors go to recv as well, which then reports the end or the error after any
      // data still waiting.
      if ((fds[side].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        continue;
      }
      const ssize_t n = ::recv(from[side], buffer.data(), buffer.size(), 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        how = side == 0 ? "closed by the client" : "closed by the server";
        break;
      }
      if (n < 0) {
        continue;
      }
      const std::span<const Byte> bytes(buffer.data(), static_cast<std::size_t>(n));
      // Forwarded before it is decoded, so a message the cutter rejects still reaches the other
      // side.
      if (!WriteAll(to[side], bytes, stop)) {
        how = side == 0 ? "the server stopped taking data" : "the client stopped taking data";
        break;
      }
      if (decoding[side]) {
        const auto result = cutters[side].Feed(bytes, [&](std::span<const Byte> message) {
          onMessage(direction[side], Bytes(message.begin(), message.end()));
        });
        // A stream that lost its framing is still passed on, no longer read.
        decoding[side] = result == net::FrameCutter::Result::kOk;
      }
    }
  }
  ::shutdown(client.get(), SHUT_RDWR);
  ::shutdown(server.get(), SHUT_RDWR);
  finished = true;
  if (!stop) {
    onEnd(upstream, how);
  }
}

GardenTap::GardenTap(MessageObserver onMessage, EndObserver onEnd)
    : onMessage_(std::move(onMessage)), onEnd_(std::move(onEnd)) {}

GardenTap::~GardenTap() {
  const std::lock_guard lock(mutex_);
  // All relays are told to stop before the first join, so they wind down together rather than one
  // after another.
  for (auto& relay : relays_) {
    relay->stop = true;
  }
  for (auto& relay : relays_) {
    if (relay->thread.joinable()) {
      relay->thread.join();
    }
  }
}

scene::Endpoint GardenTap::Resolve(const scene::Endpoint& named) const {
  const std::lock_guard lock(mutex_);
  // Aliases are not removed when a relay ends, so an old loopback address still leads to its
  // server.
  for (const auto& [local, server] : aliases_) {
    if (local == named) {
      return server;
    }
  }
  return named;
}

std::optional<scene::Endpoint> GardenTap::Open(const scene::Endpoint& named, std::string* error) {
  // Resolve takes the mutex itself, so it has to run before Open locks it.
  const scene::Endpoint upstream = Resolve(named);
  {
    const std::lock_guard lock(mutex_);
    for (auto it = relays_.begin(); it != relays_.end();) {
      // The join happens under the mutex, and `finished` is set before onEnd_ runs, so onEnd_ must
      // not call Open or Resolve.
      if ((*it)->finished) {
        (*it)->thread.join();
        it = relays_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Connecting can take up to 10 seconds, so it is done without the lock and other callers can go
  // on.
  auto relay = std::make_unique<Relay>();
  relay->upstream = upstream;
  relay->server = ConnectTo(upstream, error);
  if (!relay->server) {
    return std::nullopt;
  }
  std::uint16_t port = 0;
  relay->listener = ListenOnLoopback(&port, error);
  if (!relay->listener) {
    return std::nullopt;
  }
  relay->local = scene::Endpoint{"127.0.0.1", port};
  const scene::Endpoint local = relay->local;
  // Moving the unique_ptr into the list does not move the Relay, so this reference stays valid for
  // the thread.
  Relay& running = *relay;
  const std::lock_guard lock(mutex_);
  aliases_.emplace_back(local, upstream);
  relays_.push_back(std::move(relay));
  // Started with the lock still held, so another Open cannot find this relay finished before its
  // thread is stored. The client may connect earlier than Accept runs, as the socket is already
  // listening.
  running.thread = std::thread([this, &running] { running.Run(onMessage_, onEnd_); });
  return local;
}

}  // namespace bloomlet::cli
