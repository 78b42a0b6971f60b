/*
 * Gives the tests two ways to reach a server on loopback: a full client over net::Session, and a
 * bare socket whose bytes go out exactly as given. The session's handlers queue messages and
 * record a disconnect under one mutex, then signal the condition variable that Next, Quiet and
 * WaitForDisconnect wait on with a time limit. The socket side reads against a deadline and marks
 * a missing connection with a negative descriptor. The request builders fill a net::Packet and
 * return its finished bytes, which either kind of connection can send.
 */
#include "service_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "net/packet.h"

namespace bloomlet::services::testing {

ServiceClient::ServiceClient(net::EncryptionType sendKind, net::EncryptionType receiveKind) {
  session_.SetSendEncryptionType(sendKind);
  session_.SetRecvEncryptionType(receiveKind);
  session_.OnPacketReceived.Add([this](const net::ReceiveArgs& args) {
    const std::lock_guard lock(mutex_);
    // The bytes are copied into a queue entry of their own, so a message stays valid until a test
    // takes it with Next.
    received_.emplace_back(args.Packet().begin(), args.Packet().end());
    changed_.notify_all();
  });
  session_.OnDisconnected.Add([this] {
    const std::lock_guard lock(mutex_);
    disconnected_ = true;
    changed_.notify_all();
  });
}

ServiceClient::~ServiceClient() {
  // Receiving is stopped and the session disconnected before the join, so that the thread can end.
  // Without a Connect there is no thread to join, and destroying a joinable std::thread would
  // terminate the process.
  session_.StopReceiveThread();
  session_.Disconnect();
  if (thread_.joinable()) {
    thread_.join();
  }
}

bool ServiceClient::Connect(std::uint16_t port) {
  std::atomic<bool> connected = false;
  // The handler refers to a local variable, so it has to be removed before this method returns.
  const auto token = session_.OnConnectSuccess.Add([&connected] { connected = true; });
  // Call Connect once per client: assigning to thread_ while it still holds a joinable thread
  // terminates the process.
  thread_ = session_.StartReceiveThread();
  session_.Connect("127.0.0.1", port);
  session_.OnConnectSuccess.Remove(token);
  return connected;
}

void ServiceClient::Send(const Bytes& message) {
  session_.Send(message);
}

std::optional<Bytes> ServiceClient::Next(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // The predicate also covers spurious wakeups and the signal for a disconnect, which does not end
  // the wait. Messages queued before a disconnect can still be taken.
  if (!changed_.wait_for(lock, wait, [this] { return !received_.empty(); })) {
    return std::nullopt;
  }
  Bytes message = std::move(received_.front());
  received_.pop_front();
  return message;
}

bool ServiceClient::Quiet(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // A message already waiting makes this false at once. It stays in the queue, so a later Next
  // still returns it.
  return !changed_.wait_for(lock, wait, [this] { return !received_.empty(); });
}

bool ServiceClient::WaitForDisconnect(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, wait, [this] { return disconnected_; });
}

RawConnection::RawConnection(std::uint16_t port) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

void RawConnection::Send(const Bytes& bytes) {
  std::size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // One send may take just part of the bytes, so the loop goes on from `sent`. MSG_NOSIGNAL
    // turns a write to a closed peer into an error instead of a SIGPIPE that would end the test
    // program.
    const ssize_t count = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) {
      return;
    }
    sent += static_cast<std::size_t>(count);
  }
}

std::optional<Bytes> RawConnection::ReadUntilClosed(std::chrono::milliseconds wait) {
  Bytes received;
  // The deadline is fixed once, so a peer that keeps trickling bytes cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (fd_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return std::nullopt;
    }
    pollfd entry{fd_, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
      // A timeout or an interrupted poll goes back to the deadline check, which decides whether to
      // give up.
      continue;
    }
    std::array<Byte, 4096> chunk{};
    const ssize_t count = recv(fd_, chunk.data(), chunk.size(), 0);
    // An orderly close and a receive error such as a reset both count as closed. The result may
    // then be empty, which differs from the none of a timeout.
    if (count <= 0) {
      return received;
    }
    received.insert(received.end(), chunk.begin(), chunk.begin() + count);
  }
  return std::nullopt;
}

std::optional<Bytes> RawConnection::Read(std::size_t count, std::chrono::milliseconds wait) {
  Bytes received;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (fd_ >= 0 && received.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return std::nullopt;
    }
    pollfd entry{fd_, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
      continue;
    }
    std::array<Byte, 4096> chunk{};
    // Never asks for more than is still missing, so bytes after `count` stay in the socket for the
    // next read. With 10 wanted and 4 received, it asks for 6.
    const ssize_t got = recv(fd_, chunk.data(), std::min(chunk.size(), count - received.size()), 0);
    if (got <= 0) {
      return std::nullopt;
    }
    received.insert(received.end(), chunk.begin(), chunk.begin() + got);
  }
  return received;
}

void RawConnection::Reset() {
  if (fd_ < 0) {
    return;
  }
  // Lingering switched on with a time of zero makes close drop unsent data and send a reset.
  linger option{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &option, sizeof option);
  close(fd_);
  // Keeps the destructor from closing a descriptor number that may by then belong to something
  // else.
  fd_ = -1;
}

namespace {

Bytes Finish(net::Packet& packet) {
  // Runs after the last field is written, since the size depends on them all.
  packet.PrepareSize();
  return packet.GetPacket();
}

}  // namespace

Bytes LoginRequest(std::uint32_t counter, const std::string& loginId, const std::string& password,
                   const std::string& version) {
  net::Packet packet;
  packet.WriteDWord(counter);
  packet.WriteByte(1);
  packet.WriteByte(1);
  packet.WriteSafeString(loginId);
  packet.WriteSafeString(password);
  packet.WriteSafeString(version);
  return Finish(packet);
}

Bytes GameRequest(std::uint32_t counter, std::uint8_t category, std::uint8_t type,
                  const Bytes& fields) {
  net::Packet packet;
  packet.WriteDWord(counter);
  packet.WriteByte(category);
  packet.WriteByte(type);
  packet.Write(fields);
  return Finish(packet);
}

Bytes RelayMessage(std::uint8_t code, const Bytes& fields) {
  net::Packet packet;
  packet.WriteByte(code);
  packet.Write(fields);
  return Finish(packet);
}

Bytes GardenRequest(std::uint8_t opcode, const Bytes& fields) {
  net::Packet packet;
  packet.GardenWriteStart();
  packet.WriteByte(opcode);
  packet.Write(fields);
  return Finish(packet);
}

Fields& Fields::Byte(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

Fields& Fields::Word(std::uint16_t value) {
  // The type needs its namespace here because the method Byte hides the name inside this class.
  // The low byte goes first: 0x1234 becomes 34 12.
  bytes_.push_back(static_cast<bloomlet::Byte>(value));
  bytes_.push_back(static_cast<bloomlet::Byte>(value >> 8));
  return *this;
}

Fields& Fields::DWord(std::uint32_t value) {
  // Shifts of 0, 8, 16 and 24 give four bytes, low one first: 408 (0x198) becomes 98 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) {
    bytes_.push_back(static_cast<bloomlet::Byte>(value >> shift));
  }
  return *this;
}

Fields& Fields::SafeString(const std::string& text) {
  // The length takes one byte, so keep texts to 255 bytes. "romeo" becomes 5 and its five letters,
  // with no terminator.
  bytes_.push_back(static_cast<bloomlet::Byte>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

Fields& Fields::Raw(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

std::unique_ptr<ServiceClient> ConnectToCategorizedServer(std::uint16_t port) {
  auto client =
      std::make_unique<ServiceClient>(net::EncryptionType::NULL_, net::EncryptionType::Q7KCRYPT);
  // An ASSERT cannot be used in a function that returns a value, so the client is returned even
  // after a failed connect.
  EXPECT_TRUE(client->Connect(port));
  return client;
}

}  // namespace bloomlet::services::testing
