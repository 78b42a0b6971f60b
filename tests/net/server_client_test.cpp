#include "net/server_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "base/log_capture.h"
#include "loopback.h"
#include "net/garden_cipher.h"
#include "test_peers.h"

namespace bloomlet::net {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::MakeMessage;

// Counts what the handlers of one client saw.
struct Seen {
  std::mutex mutex;
  std::condition_variable changed;
  int connects = 0;
  int connectFails = 0;
  int disconnects = 0;
  std::vector<Bytes> messages;

  // The change runs under the lock, so a waiting test sees it whole. The mutex is not recursive,
  // so a change must not call Note or WaitFor itself.
  void Note(const std::function<void()>& change) {
    const std::lock_guard lock(mutex);
    change();
    changed.notify_all();
  }
  // The condition is checked before the first wait, so an event that came earlier is not missed.
  // After kWait the result is whatever the condition gives then.
  bool WaitFor(const std::function<bool()>& condition) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, testing::kWait, condition);
  }
};

SessionHandlers Recording(Seen& seen) {
  return SessionHandlers{
      .OnConnectSuccess = [&seen] { seen.Note([&] { ++seen.connects; }); },
      .OnConnectFail =
          [&seen](const SessionMessageArgs&) { seen.Note([&] { ++seen.connectFails; }); },
      .OnPacketReceived =
          [&seen](const ReceiveArgs& a) {
            seen.Note([&] { seen.messages.emplace_back(a.Packet().begin(), a.Packet().end()); });
          },
      .OnDisconnected = [&seen] { seen.Note([&] { ++seen.disconnects; }); },
  };
}

TEST(ServerClient, ConnectsExchangesAndDisconnects) {
  LoopbackServer server;
  Seen seen;
  ServerClient client(EncryptionType::GARDENCRYPT, EncryptionType::GARDENCRYPT, Recording(seen));
  EXPECT_FALSE(client.isConnected());
  EXPECT_FALSE(client.Send(MakeMessage(4)));
  EXPECT_EQ(client.GetPacketCounter(), 0u);

  client.Connect("127.0.0.1", server.port());
  auto peer = server.Accept();
  ASSERT_TRUE(peer);
  EXPECT_TRUE(client.isConnected());
  EXPECT_EQ(seen.connects, 1);
  // The first call after a connect gives 1, against 0 while there was no session.
  EXPECT_EQ(client.GetPacketCounter(), 1u);

  const Bytes message = MakeMessage(10, 4);
  peer->Send(EncryptGardenMessage(message));
  ASSERT_TRUE(seen.WaitFor([&] { return seen.messages.size() == 1; }));
  EXPECT_EQ(seen.messages[0], message);
  EXPECT_TRUE(client.Send(message));
  EXPECT_TRUE(peer->Read(12));

  // Disconnect() drops the client's session, so this copy of the pointer is what lets the test
  // wait for the receive thread afterwards.
  const std::shared_ptr<Session> old = client.session();
  client.Disconnect();
  EXPECT_FALSE(client.isConnected());
  EXPECT_EQ(client.session(), nullptr);
  EXPECT_TRUE(peer->WaitForClose());
  EXPECT_TRUE(old->WaitForReceiveThreadExit(testing::kWait));
  // A disconnect the client asked for is not reported to OnDisconnected. The receive thread has
  // ended by now, so it cannot add a late call.
  EXPECT_EQ(seen.disconnects, 0);
}

TEST(ServerClient, ConnectAgainStartsANewSession) {
  LoopbackServer server;
  Seen seen;
  ServerClient client(EncryptionType::NULL_, EncryptionType::Q7KCRYPT, Recording(seen));
  client.Connect("127.0.0.1", server.port());
  auto first = server.Accept();
  // Holding the first session keeps its memory in use, so a new session at the same address cannot
  // upset the comparison below.
  const std::shared_ptr<Session> firstSession = client.session();
  client.GetPacketCounter();
  client.Connect("127.0.0.1", server.port());
  auto second = server.Accept();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->WaitForClose());
  EXPECT_NE(client.session(), firstSession);
  // The counter belongs to the session: it was already used once on the first one and starts again
  // at 1.
  EXPECT_EQ(client.GetPacketCounter(), 1u);
  // The constructor takes the sending type first and the receiving type second.
  EXPECT_EQ(client.session()->recvEncryptionType(), EncryptionType::Q7KCRYPT);
  EXPECT_EQ(client.session()->sendEncryptionType(), EncryptionType::NULL_);
  EXPECT_EQ(seen.connects, 2);
}

TEST(ServerClient, AFailedConnectLeavesItDisconnected) {
  Seen seen;
  ServerClient client(EncryptionType::NULL_, EncryptionType::NULL_, Recording(seen));
  client.Connect("127.0.0.1", testing::ClosedPort());
  EXPECT_EQ(seen.connectFails, 1);
  EXPECT_FALSE(client.isConnected());
}

TEST(ServerClient, DefaultHandlersLogMessagesAndFailures) {
  // The capture is made before the client and destroyed after it, so it covers the client's whole
  // life.
  LogCapture capture;
  LoopbackServer server;
  ServerClient client(EncryptionType::GARDENCRYPT, EncryptionType::NULL_, SessionHandlers{});
  client.Connect("127.0.0.1", server.port());
  auto peer = server.Accept();
  ASSERT_TRUE(peer);
  client.Send(Bytes{9, 0, 1});  // size word does not match: OnSessionMessage, NORMAL
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "size word 9"));
  peer->Reset();
  const auto deadline = std::chrono::steady_clock::now() + testing::kWait;
  // The reset reaches the client at some later moment, so the log is polled until the deadline.
  // The check after the loop is what decides the test.
  while (!capture.Contains(LogLevel::Error, "SocketException: Connection reset by peer") &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "SocketException: Connection reset by peer"));
}

TEST(ServerClient, HandlersThatDoNothingSilenceTheDefaults) {
  LogCapture capture;
  LoopbackServer server;
  const auto ignore = [](const SessionMessageArgs&) {};
  // A handler that is set replaces the logging default even when its body is empty.
  ServerClient client(
      EncryptionType::GARDENCRYPT, EncryptionType::NULL_,
      SessionHandlers{.OnSendFail = ignore, .OnPacketFail = ignore, .OnSessionMessage = ignore});
  client.Connect("127.0.0.1", server.port());
  auto peer = server.Accept();
  client.Send(Bytes{9, 0, 1});
  EXPECT_FALSE(capture.Contains("size word"));
}

TEST(ServerClient, AHandlerMayDisconnectItsOwnClient) {
  LoopbackServer server;
  Seen seen;
  std::unique_ptr<ServerClient> client;
  std::atomic<bool> handlerDone{false};
  SessionHandlers handlers = Recording(seen);
  handlers.OnPacketReceived = [&](const ReceiveArgs& a) {
    seen.Note([&] { seen.messages.emplace_back(a.Packet().begin(), a.Packet().end()); });
    client->Disconnect();
    // Still inside the handler while the owner may already be tearing down.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    handlerDone = true;
  };
  client = std::make_unique<ServerClient>(EncryptionType::NULL_, EncryptionType::NULL_, handlers);
  client->Connect("127.0.0.1", server.port());
  auto peer = server.Accept();
  Bytes two = MakeMessage(5, 1);
  const Bytes other = MakeMessage(5, 2);
  two.insert(two.end(), other.begin(), other.end());
  peer->Send(two);
  ASSERT_TRUE(seen.WaitFor([&] { return !seen.messages.empty(); }));
  EXPECT_TRUE(peer->WaitForClose());
  EXPECT_EQ(seen.messages.size(), 1u);
  EXPECT_FALSE(client->isConnected());
  // Going away waits for the handler that is still running.
  client.reset();
  EXPECT_TRUE(handlerDone.load());
}

TEST(ServerClient, DestroyingItWhileMessagesArriveIsSafe) {
  LoopbackServer server;
  std::atomic<int> received{0};
  // Session and peer live outside the inner scope, so both outlast the client: the session to wait
  // on, the peer to keep the connection open.
  std::shared_ptr<Session> session;
  std::optional<testing::LoopbackConnection> peer;
  {
    ServerClient client(
        EncryptionType::NULL_, EncryptionType::NULL_,
        SessionHandlers{.OnPacketReceived = [&](const ReceiveArgs&) { ++received; }});
    client.Connect("127.0.0.1", server.port());
    session = client.session();
    peer = server.Accept();
    std::thread flood([&] {
      Bytes burst;
      for (int i = 0; i < 200; ++i) {
        const Bytes m = MakeMessage(50);
        burst.insert(burst.end(), m.begin(), m.end());
      }
      // Send throws if the connection goes away, and an exception that leaves a thread function
      // ends the whole process.
      try {
        peer->Send(burst);
      } catch (const std::exception&) {
      }
    });
    // Waiting for the first message makes sure that delivery is under way before the client is
    // destroyed.
    while (received.load() == 0)
      std::this_thread::yield();
    // The thread uses peer and burst space of its own, and destroying a std::thread that was not
    // joined would call std::terminate.
    flood.join();
  }
  // Read right after the destructor. An equal count once the receive thread has ended shows that
  // no handler ran after the client was gone.
  const int seen = received.load();
  EXPECT_TRUE(session->WaitForReceiveThreadExit(testing::kWait));
  EXPECT_EQ(received.load(), seen);
}

}  // namespace
}  // namespace bloomlet::net
