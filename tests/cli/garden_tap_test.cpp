/*
 * Tests the relay that sits between the garden client and its server and reports what passes. Open
 * connects to the server and returns a local address for the client to use instead. The sockets
 * carry enciphered bytes, which must arrive unchanged, while the message callback gets the same
 * messages in plain form with their direction, and the end callback learns why a connection ended.
 * The tests play both client and server over loopback, using blocking sockets, and collect the
 * callbacks' reports in Seen.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "apps/bloomlet-cli/garden_tap.h"
#include "net/garden_cipher.h"
#include "net/packet.h"

namespace bloomlet::cli {
namespace {

// Builds the smallest message with content, an opcode and one byte. PrepareSize comes last because
// the size depends on everything written before it.
Bytes Plain(std::uint8_t opcode, std::uint8_t value) {
  net::Packet p;
  p.GardenWriteStart();
  p.WriteByte(opcode);
  p.WriteByte(value);
  p.PrepareSize();
  return p.GetPacket();
}

// The port is left at 0, so the kernel picks a free one, and getsockname then tells which. The
// caller must close the returned descriptor.
int Listen(std::uint16_t* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd, 1);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  *port = ntohs(a.sin_port);
  return fd;
}

int ConnectTo(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Loops because recv may return fewer bytes than asked for. A result shorter than size means the
// peer closed or the read failed; a peer that stays open and silent blocks the call.
Bytes ReadExactly(int fd, std::size_t size) {
  Bytes got(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::recv(fd, got.data() + done, size - done, 0);
    if (n <= 0) {
      got.resize(done);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  return got;
}

void SendAll(int fd, const Bytes& bytes) {
  // MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE would end
  // the whole test program. A failed ASSERT leaves this helper, not the test that called it.
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(bytes.size()));
}

// Shared between the tap's callbacks and the test body, so both lists are touched under the mutex.
struct Seen {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<GardenDirection, Bytes>> messages;
  std::vector<std::string> ends;

  bool WaitFor(std::size_t messageCount, std::size_t endCount) {
    std::unique_lock lock(mutex);
    // The condition is checked before waiting as well as after each wake-up, so reports that came
    // before the call are not missed.
    return changed.wait_for(lock, std::chrono::seconds(5), [&] {
      return messages.size() >= messageCount && ends.size() >= endCount;
    });
  }
};

TEST(GardenTap, PassesBytesUnchangedAndReportsEachMessageDeciphered) {
  std::uint16_t serverPort = 0;
  const int listener = Listen(&serverPort);
  Seen seen;
  // Declared after seen and so destroyed before it, because the callbacks hold references to seen.
  auto tap = std::make_unique<GardenTap>(
      [&](GardenDirection d, const Bytes& m) {
        const std::lock_guard lock(seen.mutex);
        seen.messages.emplace_back(d, m);
        seen.changed.notify_all();
      },
      [&](const scene::Endpoint&, const std::string& how) {
        const std::lock_guard lock(seen.mutex);
        seen.ends.push_back(how);
        seen.changed.notify_all();
      });

  std::string error;
  const std::optional<scene::Endpoint> local =
      tap->Open(scene::Endpoint{"127.0.0.1", serverPort}, &error);
  ASSERT_TRUE(local) << error;
  EXPECT_EQ(local->ip, "127.0.0.1");
  EXPECT_NE(local->port, serverPort);
  // Open has already connected although nobody had accepted yet: the kernel completes the
  // connection in the listen queue, which lets one thread play both sides.
  const int server = ::accept(listener, nullptr, nullptr);
  ASSERT_GE(server, 0);
  const int client = ConnectTo(local->port);
  ASSERT_GE(client, 0);

  // Two requests in one write; an answer cut in two writes.
  const Bytes first = net::EncryptGardenMessage(Plain(0, 1));
  const Bytes second = net::EncryptGardenMessage(Plain(69, 2));
  // Joined into one write, so the tap must find the border between the two messages itself.
  Bytes both = first;
  both.insert(both.end(), second.begin(), second.end());
  SendAll(client, both);
  EXPECT_EQ(ReadExactly(server, both.size()), both);
  const Bytes answer = net::EncryptGardenMessage(Plain(2, 3));
  SendAll(server, Bytes(answer.begin(), answer.begin() + 3));
  // The pause makes it likely that the tap reads the first three bytes alone and has to hold them
  // until the rest of the message comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SendAll(server, Bytes(answer.begin() + 3, answer.end()));
  EXPECT_EQ(ReadExactly(client, answer.size()), answer);

  ::close(server);
  // The callbacks may come later than the bytes, so the lists are complete only after this wait.
  ASSERT_TRUE(seen.WaitFor(3, 1));
  EXPECT_EQ(ReadExactly(client, 1).size(), 0U);  // the client sees the close
  ::close(client);
  ::close(listener);

  const std::lock_guard lock(seen.mutex);
  ASSERT_EQ(seen.messages.size(), 3U);
  EXPECT_EQ(seen.messages[0], std::make_pair(GardenDirection::Sent, Plain(0, 1)));
  EXPECT_EQ(seen.messages[1], std::make_pair(GardenDirection::Sent, Plain(69, 2)));
  EXPECT_EQ(seen.messages[2], std::make_pair(GardenDirection::Received, Plain(2, 3)));
  EXPECT_EQ(seen.ends, std::vector<std::string>{"closed by the server"});
}

TEST(GardenTap, AServerThatCannotBeReachedIsAnErrorAtOnce) {
  std::uint16_t port = 0;
  ::close(Listen(&port));  // nothing listens there any more
  GardenTap tap([](GardenDirection, const Bytes&) {},
                [](const scene::Endpoint&, const std::string&) {});
  std::string error;
  EXPECT_FALSE(tap.Open(scene::Endpoint{"127.0.0.1", port}, &error));
  // The text tells the failures apart: here the address is valid but the connection is refused,
  // below the address itself cannot be read.
  EXPECT_NE(error.find("connect"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(tap.Open(scene::Endpoint{"not-an-address", 1}, &error));
  EXPECT_NE(error.find("bad garden server address"), std::string::npos) << error;
}

TEST(GardenTap, ATapAddressStandsForItsServerAndStopsCleanly) {
  std::uint16_t serverPort = 0;
  const int listener = Listen(&serverPort);
  GardenTap tap([](GardenDirection, const Bytes&) {},
                [](const scene::Endpoint&, const std::string&) {});
  std::string error;
  const auto first = tap.Open(scene::Endpoint{"127.0.0.1", serverPort}, &error);
  ASSERT_TRUE(first);
  const int server1 = ::accept(listener, nullptr, nullptr);
  // A reconnect names the tap's own address (the profile holds it by then).
  const scene::Endpoint server{"127.0.0.1", serverPort};
  // Resolve maps a tap address back to the server behind it and returns other addresses as they
  // are.
  EXPECT_EQ(tap.Resolve(*first), server);
  EXPECT_EQ(tap.Resolve(server), server);
  // Opening the tap's own address must lead to the real server again, through a new listener, and
  // not chain one tap behind another.
  const auto second = tap.Open(*first, &error);
  ASSERT_TRUE(second) << error;
  const int server2 = ::accept(listener, nullptr, nullptr);
  EXPECT_GE(server2, 0);
  EXPECT_NE(second->port, first->port);
  ::close(server1);
  ::close(server2);
  ::close(listener);
  // Nobody connected to the listeners: the destructor stops them at once.
}

}  // namespace
}  // namespace bloomlet::cli
