/*
 * Plays the garden server for client tests on a thread of its own. Run accepts a client and hands
 * it to Serve, which gathers bytes, cuts them into frames, deciphers and records them, then calls
 * the responder. The records, the responder and the current client's descriptor are shared with
 * the test's thread under mutex_, and changed_ wakes those who wait. Both loops also poll wakeFd_,
 * through which the destructor ends them.
 */
#include "fake_garden_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <span>
#include <stdexcept>

#include "net/garden_cipher.h"
#include "net/open_key_data_crypt.h"
#include "net/open_key_length_crypt.h"

namespace bloomlet::garden::testing {

namespace {

int ListenOnLoopback(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    throw std::runtime_error("socket");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen");
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool WriteAll(int fd, const Bytes& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a closed
    // connection into an error instead of a signal that would end the test program.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FakeGardenPeer::FakeGardenPeer() {
  // Listens before the thread starts, so a client may connect as soon as the constructor returns.
  listenFd_ = ListenOnLoopback(port_);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  thread_ = std::thread([this] { Run(); });
}

FakeGardenPeer::~FakeGardenPeer() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  const std::uint64_t one = 1;
  // Nothing reads the event back, so it stays readable and stops Serve first and then Run. The
  // descriptors are closed only after the join, as the thread still polls them until then.
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFd_);
}

void FakeGardenPeer::SetResponder(Responder responder) {
  const std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

void FakeGardenPeer::Send(const Bytes& message) {
  const Bytes frame = net::EncryptGardenMessage(message);
  // Held during the write, so that Run cannot close the descriptor meanwhile and two messages
  // cannot mix. Without a client the message is dropped.
  const std::lock_guard lock(mutex_);
  if (clientFd_ >= 0) {
    WriteAll(clientFd_, frame);
  }
}

void FakeGardenPeer::CloseConnection() {
  // Only shuts the connection down: Serve then sees its end and returns, and Run closes the
  // descriptor.
  const std::lock_guard lock(mutex_);
  if (clientFd_ >= 0) {
    ::shutdown(clientFd_, SHUT_RDWR);
  }
}

std::vector<std::uint8_t> FakeGardenPeer::ReceivedOpcodes() const {
  std::vector<std::uint8_t> opcodes;
  for (const Bytes& message : Received()) {
    // Two length bytes and one more come before the opcode; a message too short to have one counts
    // as 0xFF.
    opcodes.push_back(message.size() > 3 ? message[3] : 0xFF);
  }
  return opcodes;
}

std::vector<Bytes> FakeGardenPeer::Received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

int FakeGardenPeer::connections() const {
  const std::lock_guard lock(mutex_);
  return connections_;
}

bool FakeGardenPeer::WaitFor(const std::function<bool(const std::vector<Bytes>&)>& predicate,
                             std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate runs with mutex_ held, so it must not call Received or another method that locks
  // it.
  return changed_.wait_for(lock, timeout, [&] { return predicate(received_); });
}

void FakeGardenPeer::Run() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0) {
      return;
    }
    const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      continue;
    }
    {
      const std::lock_guard lock(mutex_);
      clientFd_ = client;
      ++connections_;
    }
    changed_.notify_all();
    Serve(client);
    {
      const std::lock_guard lock(mutex_);
      // Cleared before the close, so Send never writes to a descriptor that is already closed.
      clientFd_ = -1;
      if (stop_) {
        ::close(client);
        return;
      }
    }
    ::close(client);
  }
}

void FakeGardenPeer::Serve(int client) {
  Bytes buffer;
  Byte chunk[4096];
  for (;;) {
    pollfd fds[2] = {{client, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0) {
      return;
    }
    const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
    if (n <= 0) {
      return;
    }
    buffer.insert(buffer.end(), chunk, chunk + n);
    while (buffer.size() >= 3) {
      const std::uint16_t size = net::OpenKeyLengthCrypt::Decrypt(buffer);
      const std::size_t frameLength = static_cast<std::size_t>(size) + 2;
      // An incomplete frame stays in the buffer until the next bytes arrive.
      if (buffer.size() < frameLength) {
        break;
      }
      const Bytes body =
          net::OpenKeyDataCrypt::Decrypt(std::span<const Byte>(buffer.data() + 3, frameLength - 3));
      Bytes message;
      message.reserve(2 + body.size());
      message.push_back(static_cast<Byte>(size));
      message.push_back(static_cast<Byte>(size >> 8));
      message.insert(message.end(), body.begin(), body.end());
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(frameLength));
      Responder responder;
      {
        const std::lock_guard lock(mutex_);
        received_.push_back(message);
        // Copied out and called without the lock, because the responder may call Send, which takes
        // the same mutex.
        responder = responder_;
      }
      changed_.notify_all();
      if (responder) {
        responder(message);
      }
    }
  }
}

std::uint16_t UnusedPort() {
  std::uint16_t port = 0;
  // Closed again before the return, so nothing of this program listens there.
  const int fd = ListenOnLoopback(port);
  ::close(fd);
  return port;
}

}  // namespace bloomlet::garden::testing
