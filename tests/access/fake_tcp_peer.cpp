/*
 * Runs a small loopback server on one thread, which does the reading and writing, while tests
 * reach it through a mutex. Push and Drop only leave work behind, and Run picks it up on its next
 * pass. Received bytes are gathered until a frame is complete, then recorded, announced to waiters
 * and handed to the responder.
 */
#include "fake_tcp_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "net/packet_encryption.h"

namespace bloomlet::access::testing {

Bytes Q7KFrame(const Bytes& payload) {
  return net::PacketEncryption::Encrypt(payload);
}

FakeTcpPeer::FakeTcpPeer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one, read back below; several peers can then run
  // side by side.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 4) != 0) {
    throw std::runtime_error("fake peer: cannot listen");
  }
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because Run uses the listening socket at once.
  thread_ = std::thread([this] { Run(); });
}

FakeTcpPeer::~FakeTcpPeer() {
  stop_ = true;
  // The thread must end before the socket is closed, or it could poll a closed descriptor.
  thread_.join();
  ::close(listenFd_);
}

void FakeTcpPeer::SetResponder(Responder responder) {
  const std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

void FakeTcpPeer::Push(Bytes bytes) {
  const std::lock_guard lock(mutex_);
  outgoing_.push_back(std::move(bytes));
}

void FakeTcpPeer::Drop() {
  const std::lock_guard lock(mutex_);
  drop_ = true;
}

std::vector<Bytes> FakeTcpPeer::Received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

bool FakeTcpPeer::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Frames that came before the call count too; a timeout returns false.
  return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void FakeTcpPeer::Run() {
  int fd = -1;
  Bytes buffer;
  // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a vanished client
  // an error instead of a signal that ends the process. Without a connection the bytes are
  // dropped.
  const auto send = [&fd](const Bytes& bytes) {
    std::size_t sent = 0;
    while (fd >= 0 && sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) {
        return;
      }
      sent += static_cast<std::size_t>(n);
    }
  };
  const auto close = [&] {
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
      connected_ = false;
    }
    // Half a frame from the old connection must not be joined to bytes from the next.
    buffer.clear();
  };
  while (!stop_) {
    std::vector<Bytes> pushed;
    bool drop = false;
    {
      const std::lock_guard lock(mutex_);
      // Taken out under the lock and sent without it. Pushed bytes go before a drop seen in the
      // same pass, so Push followed by Drop still sends them.
      pushed.swap(outgoing_);
      drop = std::exchange(drop_, false);
    }
    for (const Bytes& bytes : pushed) {
      send(bytes);
    }
    if (drop) {
      close();
    }
    pollfd polled[2] = {{listenFd_, POLLIN, 0}, {fd, POLLIN, 0}};
    // The 10 ms limit lets an idle loop notice new pushes, a drop or the stop flag.
    if (::poll(polled, fd >= 0 ? 2 : 1, 10) <= 0) {
      continue;
    }
    if ((polled[0].revents & POLLIN) != 0) {
      close();
      fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd >= 0) {
        ++accepted_;
        connected_ = true;
      }
      continue;
    }
    if (fd < 0 || polled[1].revents == 0) {
      continue;
    }
    Byte chunk[4096];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) {
      close();
      continue;
    }
    buffer.insert(buffer.end(), chunk, chunk + n);
    while (buffer.size() >= 2) {
      // The size is low byte first and counts itself: 06 00 starts a frame of six bytes. A size
      // below 2 would never use up the buffer, so parsing stops there.
      const std::size_t size = buffer[0] | (buffer[1] << 8);
      if (size < 2 || buffer.size() < size) {
        break;
      }
      const Bytes frame(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
      Responder responder;
      {
        const std::lock_guard lock(mutex_);
        received_.push_back(frame);
        // Copied so that it runs without the mutex and may call Push itself.
        responder = responder_;
      }
      changed_.notify_all();
      if (responder) {
        for (const Bytes& reply : responder(frame)) {
          send(reply);
        }
      }
    }
  }
  close();
}

}  // namespace bloomlet::access::testing
