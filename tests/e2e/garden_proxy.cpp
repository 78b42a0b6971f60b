#include "e2e/garden_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <span>
#include <stdexcept>

#include "base/bytes.h"
#include "garden_wire/garden_opcodes.h"
#include "net/cipher_keys.h"
#include "net/frame_cutter.h"
#include "net/garden_cipher.h"

namespace bloomlet::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool SendAll(int fd, const Byte* data, std::size_t size) {
  std::size_t sent = 0;
  while (sent < size) {
    const ssize_t count = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (count <= 0) {
      return false;
    }
    sent += static_cast<std::size_t>(count);
  }
  return true;
}

int ConnectTo(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

// Size word, marker, opcode, result, complete flag.
bool IsMixersMixAnswer(std::span<const Byte> message) {
  return message.size() > 5 && message[3] == wire::GardenOpcode::SecretCombine && message[4] == 0 &&
         message[5] == 1;
}

}  // namespace

GardenProxy::GardenProxy() {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listenFd_);
    throw std::runtime_error("the proxy cannot listen");
  }
  port_ = ntohs(address.sin_port);
}

GardenProxy::~GardenProxy() {
  stop_ = true;
  shutdown(listenFd_, SHUT_RDWR);
  if (acceptor_.joinable()) {
    acceptor_.join();
  }
  close(listenFd_);
  std::lock_guard lock(mutex_);
  for (std::thread& connection : connections_) {
    connection.join();
  }
}

void GardenProxy::Start(std::uint16_t serverPort) {
  serverPort_ = serverPort;
  acceptor_ = std::thread([this] { Accept(); });
}

void GardenProxy::HoldMixAnswer(int skip, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  skip_ = skip;
  delay_ = delay;
}

void GardenProxy::Accept() {
  while (!stop_) {
    pollfd ready{listenFd_, POLLIN, 0};
    if (poll(&ready, 1, 50) <= 0) {
      continue;
    }
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      continue;
    }
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, client] { Serve(client); });
  }
}

void GardenProxy::Serve(int client) {
  const int server = ConnectTo(serverPort_);
  if (server < 0) {
    close(client);
    return;
  }
  net::FrameCutter cutter(net::EncryptionType::GARDENCRYPT, net::CipherKeys::Default());
  // The server's messages still to pass on, with when they may.
  struct Waiting {
    SteadyClock::time_point at;
    Bytes frame;
  };
  std::deque<Waiting> waiting;
  SteadyClock::time_point heldUntil{};
  std::vector<Byte> chunk(64 * 1024);
  bool open = true;
  while (open && !stop_) {
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    poll(fds, 2, 20);
    if (fds[0].revents != 0) {
      const ssize_t got = recv(client, chunk.data(), chunk.size(), 0);
      open = got > 0 && SendAll(server, chunk.data(), static_cast<std::size_t>(got));
    }
    if (open && fds[1].revents != 0) {
      const ssize_t got = recv(server, chunk.data(), chunk.size(), 0);
      open = got > 0;
      if (open) {
        cutter.Feed(
            std::span<const Byte>(chunk.data(), static_cast<std::size_t>(got)),
            [&](std::span<const Byte> message) {
              const SteadyClock::time_point now = SteadyClock::now();
              if (IsMixersMixAnswer(message)) {
                std::lock_guard lock(mutex_);
                if (skip_ == 0) {
                  heldUntil = now + delay_;
                  ++held_;
                }
                if (skip_ >= 0) {
                  --skip_;
                }
              }
              waiting.push_back({std::max(now, heldUntil), net::EncryptGardenMessage(message)});
            });
      }
    }
    const SteadyClock::time_point now = SteadyClock::now();
    while (open && !waiting.empty() && waiting.front().at <= now) {
      open = SendAll(client, waiting.front().frame.data(), waiting.front().frame.size());
      waiting.pop_front();
    }
  }
  close(client);
  close(server);
}

}  // namespace bloomlet::testing
