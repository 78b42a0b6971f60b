// A session's receive path over loopback: a peer writes a burst of 1,000
// frames, and the session reads, cuts, deciphers and raises them all. The
// baseline is a plain TCP socket over loopback receiving the same burst with
// recv. Compare the time per frame of Session/kind:K with Recv/kind:K (kind 0
// NULL_, 1 Q7KCRYPT, 2 GARDENCRYPT; 64-byte messages), or read the counter
// "ratio" of SessionOverRecv/kind:K, which runs both in turn.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "net/cipher_keys.h"
#include "net/garden_cipher.h"
#include "net/packet_encryption.h"
#include "net/session.h"

namespace {

using bloomlet::Byte;
using bloomlet::Bytes;
using namespace bloomlet::net;

constexpr int kFrames = 1000;
constexpr std::size_t kMessageSize = 64;

EncryptionType KindOf(const benchmark::State& state) {
  switch (state.range(0)) {
    case 1:
      return EncryptionType::Q7KCRYPT;
    case 2:
      return EncryptionType::GARDENCRYPT;
    default:
      return EncryptionType::NULL_;
  }
}

Bytes Burst(EncryptionType kind) {
  Bytes burst;
  for (int n = 0; n < kFrames; ++n) {
    Bytes message(kMessageSize);
    message[0] = static_cast<Byte>(kMessageSize);
    message[1] = static_cast<Byte>(kMessageSize >> 8);
    for (std::size_t i = 2; i < kMessageSize; ++i)
      message[i] = static_cast<Byte>(n + i * 7);
    Bytes frame = message;
    if (kind == EncryptionType::GARDENCRYPT)
      frame = EncryptGardenMessage(message, CipherKeys::Default());
    else if (kind == EncryptionType::Q7KCRYPT)
      frame = PacketEncryption::Encrypt(message, Bytes{0x21, 0x43, 0x65, 0x87});
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  return burst;
}

// A loopback listener on a free port.
class Listener {
 public:
  Listener() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd_); }
  std::uint16_t port() const { return port_; }
  // The next connection, with a send buffer that takes a whole burst.
  int Accept() const {
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    const int size = 1 << 20;
    ::setsockopt(peer, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    return peer;
  }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

void SendAll(int fd, const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0)
      throw std::runtime_error("send failed");
    done += static_cast<std::size_t>(sent);
  }
}

void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetLabel(EncryptionTypeName(KindOf(state)));
}

// A plain TCP socket over loopback that receives each burst with recv.
class PlainReceiver {
 public:
  explicit PlainReceiver(const Listener& listener)
      : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
        buffer_(FrameCutter::kReceiveBufferSize) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(listener.port());
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("connect failed");
    const int noDelay = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    peer_ = listener.Accept();
  }
  ~PlainReceiver() {
    ::close(peer_);
    ::close(fd_);
  }
  bool Take(const Bytes& burst) {
    SendAll(peer_, burst);
    std::size_t received = 0;
    while (received < burst.size()) {
      const ssize_t got = ::recv(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
      if (got > 0)
        received += static_cast<std::size_t>(got);
    }
    benchmark::DoNotOptimize(buffer_.data());
    return true;
  }

 private:
  int fd_;
  int peer_ = -1;
  Bytes buffer_;
};

// A session over loopback with one handler, as a server client subscribes.
class SessionReceiver {
 public:
  SessionReceiver(const Listener& listener, EncryptionType kind) {
    session_.SetRecvEncryptionType(kind);
    session_.OnPacketReceived.Add([this](const ReceiveArgs& args) {
      seen_ += args.Packet()[2];
      ++frames_;
    });
    session_.Connect("127.0.0.1", listener.port());
    if (session_.sessionState() != SessionState::SESSION_CONNECTED)
      throw std::runtime_error("connect failed");
    peer_ = listener.Accept();
  }
  ~SessionReceiver() {
    session_.Disconnect();
    ::close(peer_);
  }
  // False when the session lost its connection.
  bool Take(const Bytes& burst) {
    SendAll(peer_, burst);
    frames_ = 0;
    while (frames_ < kFrames && session_.sessionState() == SessionState::SESSION_CONNECTED)
      session_.Receive();
    benchmark::DoNotOptimize(seen_);
    return frames_ == kFrames;
  }

 private:
  bloomlet::net::Session session_;
  int peer_ = -1;
  std::size_t seen_ = 0;
  int frames_ = 0;
};

template <typename Receiver>
void Run(benchmark::State& state, Receiver& receiver, const Bytes& burst) {
  for (auto _ : state) {
    if (!receiver.Take(burst)) {
      state.SkipWithError("session lost its connection");
      break;
    }
  }
  Report(state);
}

void Recv(benchmark::State& state) {
  const Bytes burst = Burst(KindOf(state));
  const Listener listener;
  PlainReceiver receiver(listener);
  Run(state, receiver, burst);
}

void Session(benchmark::State& state) {
  const Bytes burst = Burst(KindOf(state));
  const Listener listener;
  SessionReceiver receiver(listener, KindOf(state));
  Run(state, receiver, burst);
}

// Both in turn within each iteration, so that a busy machine slows both
// alike; the counter "ratio" is the session's time over recv's.
void SessionOverRecv(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Bytes burst = Burst(KindOf(state));
  const Listener listener;
  PlainReceiver plain(listener);
  SessionReceiver session(listener, KindOf(state));
  Clock::duration plainTime{};
  Clock::duration sessionTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    plain.Take(burst);
    const auto middle = Clock::now();
    if (!session.Take(burst)) {
      state.SkipWithError("session lost its connection");
      break;
    }
    const auto end = Clock::now();
    plainTime += middle - start;
    sessionTime += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["ratio"] = plainTime.count() > 0 ? static_cast<double>(sessionTime.count()) /
                                                        static_cast<double>(plainTime.count())
                                                  : 0.0;
  Report(state);
}

void Kinds(benchmark::internal::Benchmark* b) {
  b->ArgName("kind")->Arg(0)->Arg(1)->Arg(2);
}

BENCHMARK(Recv)->Apply(Kinds);
BENCHMARK(Session)->Apply(Kinds);
BENCHMARK(SessionOverRecv)->Apply(Kinds)->UseManualTime();

}  // namespace
