#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/log_capture.h"
#include "service_client.h"
#include "services/tcp/tcp_server.h"

namespace bloomlet::services {
namespace {

using testing::kWait;
using testing::RawConnection;
using testing::ServiceClient;
using namespace std::chrono_literals;

// Echoes every message; the body "boom" makes the handler throw.
class EchoHandler : public ConnectionHandler {
 public:
  void OnOpen(Connection&) override { ++opened; }
  void OnMessage(Connection& connection, const Bytes& message) override {
    // Six bytes are the two-byte size word plus the four letters of "boom". The size is tested
    // first, so begin() + 2 stays in range for shorter messages and std::equal reads no more than
    // four letters.
    if (message.size() == 6 && std::equal(message.begin() + 2, message.end(), "boom")) {
      throw std::runtime_error("handler exploded");
    }
    connection.Send(message);
  }
  void OnClose(Connection&) override { ++closed; }

  // Atomic because a test polls both counters while the server may be running the callbacks.
  std::atomic<int> opened{0};
  std::atomic<int> closed{0};
};

Bytes Frame(std::string_view body) {
  const std::size_t size = body.size() + 2;
  Bytes frame(size);
  frame[0] = static_cast<Byte>(size);
  frame[1] = static_cast<Byte>(size >> 8);
  std::copy(body.begin(), body.end(), frame.begin() + 2);
  return frame;
}

// Polls `condition` until it holds or the wait runs out.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds wait = kWait) {
  // The steady clock keeps a change of the system time from stretching or cutting the wait. The
  // condition is tested before the deadline, so one that already holds returns true whatever the
  // wait.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class TcpServerTest : public ::testing::Test {
 protected:
  void Start(net::EncryptionType kind, TcpServerOptions options = {}) {
    // Name and encryption are overwritten here whatever the caller passed; the other options, such
    // as the limits, go through as given.
    options.name = "Echo Server";
    options.receiveKind = kind;
    options.sendKind = kind;
    server_ = std::make_unique<TcpServer>(options, handler_);
    server_->Start();
  }
  std::uint16_t Port() const { return server_->Port(); }
  // A plain client that still gets its echo: the server serves others.
  void ExpectStillServing() {
    // A failed ASSERT only leaves this helper: the failure is recorded, but the calling test runs
    // on.
    ServiceClient client(net::EncryptionType::NULL_, net::EncryptionType::NULL_);
    ASSERT_TRUE(client.Connect(Port()));
    client.Send(Frame("still here"));
    const auto echo = client.Next();
    ASSERT_TRUE(echo);
    EXPECT_EQ(*echo, Frame("still here"));
  }

  // Declared before server_ and so destroyed after it, because the server refers to this handler
  // for as long as it lives.
  EchoHandler handler_;
  std::unique_ptr<TcpServer> server_;
};

TEST_F(TcpServerTest, GardenFramesRoundTripInOrder) {
  Start(net::EncryptionType::GARDENCRYPT);
  ServiceClient client(net::EncryptionType::GARDENCRYPT, net::EncryptionType::GARDENCRYPT);
  ASSERT_TRUE(client.Connect(Port()));
  // The empty body makes a frame of the size word alone, and the 900 letters need both bytes of
  // that word. All three go out before an echo is read, so their order is tested too.
  const std::vector<Bytes> sent{Frame("one"), Frame(""), Frame(std::string(900, 'x'))};
  for (const Bytes& message : sent) {
    client.Send(message);
  }
  for (const Bytes& message : sent) {
    const auto echo = client.Next();
    ASSERT_TRUE(echo);
    EXPECT_EQ(*echo, message);
  }
}

TEST_F(TcpServerTest, CutsFramesThatShareAWriteOrArriveByteByByte) {
  Start(net::EncryptionType::NULL_);
  RawConnection raw(Port());
  ASSERT_TRUE(raw.Connected());
  Bytes both = Frame("ab");
  const Bytes second = Frame("cde");
  both.insert(both.end(), second.begin(), second.end());
  // One write carries 04 00 'a' 'b' and 05 00 'c' 'd' 'e'. With the seven bytes of "split", the
  // echo comes to 16 bytes.
  raw.Send(both);
  for (const Byte byte : Frame("split")) {
    raw.Send(Bytes{byte});
    // The pause makes it likely that the server reads the bytes one at a time, even in the middle
    // of the size word.
    std::this_thread::sleep_for(1ms);
  }
  Bytes expected = both;
  const Bytes split = Frame("split");
  expected.insert(expected.end(), split.begin(), split.end());
  const auto received = raw.Read(expected.size());
  ASSERT_TRUE(received);
  EXPECT_EQ(*received, expected);
}

TEST_F(TcpServerTest, MalformedFramesCloseOnlyTheirConnection) {
  TcpServerOptions options;
  options.maxMessageSize = 64;
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"size word below its own size", {0x01, 0x00, 'x'}},
      {"size word zero", {0x00, 0x00}},
      {"message over the limit", Frame(std::string(100, 'y'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(net::EncryptionType::NULL_, options);
    LogCapture log;
    RawConnection raw(Port());
    raw.Send(c.bytes);
    const auto received = raw.ReadUntilClosed();
    ASSERT_TRUE(received) << "the server kept the connection open";
    EXPECT_TRUE(received->empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "malformed frame"));
    ExpectStillServing();
  }
}

TEST_F(TcpServerTest, MalformedFrameWarningsAreRateLimited) {
  Start(net::EncryptionType::NULL_);
  LogCapture log;
  for (int i = 0; i < 20; ++i) {
    RawConnection raw(Port());
    raw.Send(Bytes{0x01, 0x00});
    ASSERT_TRUE(raw.ReadUntilClosed());
  }
  const auto lines = log.Lines();
  const auto warnings = std::count_if(lines.begin(), lines.end(), [](const LogCapture::Line& l) {
    return l.text.find("malformed frame") != std::string::npos;
  });
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "overflow"));
  for (const auto& line : lines) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

TEST_F(TcpServerTest, AnOversizedFrameIsAWarningNotAnError) {
  TcpServerOptions options;
  options.maxMessageSize = 64;
  Start(net::EncryptionType::GARDENCRYPT, options);
  LogCapture log;
  ServiceClient client(net::EncryptionType::GARDENCRYPT, net::EncryptionType::GARDENCRYPT);
  ASSERT_TRUE(client.Connect(Port()));
  client.Send(Frame(std::string(500, 'z')));
  EXPECT_TRUE(client.WaitForDisconnect());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "malformed frame"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "overflow"));
}

TEST_F(TcpServerTest, APeerAtItsAddressCapDoesNotBlockAnotherAddress) {
  TcpServerOptions options;
  options.listen.maxConnectionsPerAddress = 2;
  Start(net::EncryptionType::NULL_, options);
  LogCapture log;
  RawConnection first(Port());
  RawConnection second(Port());
  ASSERT_TRUE(Eventually([this] { return server_->ConnectionCount() == 2; }));
  RawConnection third(Port());
  ASSERT_TRUE(third.ReadUntilClosed()) << "a third connection from one address was kept";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "too many connections from this address"));

  RawConnection other(Port(), "127.0.0.2");
  ASSERT_TRUE(other.Connected());
  other.Send(Frame("other address"));
  const auto echo = other.Read(Frame("other address").size());
  ASSERT_TRUE(echo);
  EXPECT_EQ(*echo, Frame("other address"));

  // A slot that frees up is the address's again.
  first.Reset();
  ASSERT_TRUE(Eventually([this] { return server_->ConnectionCount() == 2; }));
  RawConnection again(Port());
  again.Send(Frame("back"));
  EXPECT_TRUE(again.Read(Frame("back").size()));
}

TEST_F(TcpServerTest, ADripPastTheFrameDeadlineIsClosed) {
  TcpServerOptions options;
  options.listen.frameDeadline = 300ms;
  Start(net::EncryptionType::NULL_, options);
  LogCapture log;
  RawConnection raw(Port());
  const Bytes frame = Frame(std::string(40, 'd'));
  const auto started = std::chrono::steady_clock::now();
  bool closed = false;
  // One byte every 50 ms: each one is activity, none completes the frame.
  for (std::size_t i = 0; i + 1 < frame.size() && !closed; ++i) {
    raw.Send(Bytes{frame[i]});
    closed = raw.ReadUntilClosed(50ms).has_value();
  }
  ASSERT_TRUE(closed) << "the drip kept its connection";
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
  EXPECT_TRUE(log.Contains("did not complete its frame in time"));
  ExpectStillServing();
}

TEST_F(TcpServerTest, WholeFramesInAStreamDoNotRunIntoTheFrameDeadline) {
  TcpServerOptions options;
  options.listen.frameDeadline = 300ms;
  Start(net::EncryptionType::NULL_, options);
  RawConnection raw(Port());
  // Every write ends in the middle of the next frame, for longer than the
  // deadline; each frame itself arrives in time.
  const Bytes frame = Frame("steady");
  Bytes expected;
  raw.Send(Bytes(frame.begin(), frame.begin() + 3));
  for (int i = 0; i < 12; ++i) {
    std::this_thread::sleep_for(60ms);
    // The rest of this frame, then the start of the next.
    Bytes next = frame;
    std::rotate(next.begin(), next.begin() + 3, next.end());
    raw.Send(next);
    for (const Byte byte : frame) {
      expected.push_back(byte);
    }
  }
  const auto received = raw.Read(expected.size());
  ASSERT_TRUE(received) << "closed while its frames kept arriving";
  EXPECT_EQ(*received, expected);
}

TEST_F(TcpServerTest, ServesWhatCameBeforeABrokenFrame) {
  Start(net::EncryptionType::NULL_);
  RawConnection raw(Port());
  Bytes bytes = Frame("first");
  // A size word of 1 right behind a good frame in the same write: the echo of the good one has to
  // go out before the close.
  bytes.push_back(0x01);
  bytes.push_back(0x00);
  raw.Send(bytes);
  const auto received = raw.ReadUntilClosed();
  ASSERT_TRUE(received);
  EXPECT_EQ(*received, Frame("first"));
}

TEST_F(TcpServerTest, AbruptDisconnectsAreCleanedUp) {
  Start(net::EncryptionType::GARDENCRYPT);
  {
    RawConnection raw(Port());
    raw.Send(Bytes{0x10, 0x20});  // half a frame header
    // Without this wait, the check for zero connections below could pass before the server had
    // even accepted this one.
    ASSERT_TRUE(Eventually([this] { return server_->ConnectionCount() == 1; }));
    raw.Reset();
  }
  EXPECT_TRUE(Eventually([this] { return server_->ConnectionCount() == 0; }));
  EXPECT_TRUE(Eventually([this] { return handler_.closed.load() == handler_.opened.load(); }));
}

TEST_F(TcpServerTest, AFailingHandlerClosesItsConnectionWithALogLine) {
  Start(net::EncryptionType::NULL_);
  LogCapture log;
  ServiceClient client(net::EncryptionType::NULL_, net::EncryptionType::NULL_);
  ASSERT_TRUE(client.Connect(Port()));
  client.Send(Frame("boom"));
  EXPECT_TRUE(client.WaitForDisconnect());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "handler exploded"));
  ExpectStillServing();
}

TEST_F(TcpServerTest, RefusesConnectionsOverTheLimit) {
  TcpServerOptions options;
  options.listen.maxConnections = 1;
  Start(net::EncryptionType::NULL_, options);
  LogCapture log;
  ServiceClient first(net::EncryptionType::NULL_, net::EncryptionType::NULL_);
  ASSERT_TRUE(first.Connect(Port()));
  ASSERT_TRUE(Eventually([this] { return server_->ConnectionCount() == 1; }));
  RawConnection second(Port());
  const auto received = second.ReadUntilClosed();
  ASSERT_TRUE(received);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "too many connections"));
  first.Send(Frame("ok"));
  EXPECT_TRUE(first.Next());
}

TEST_F(TcpServerTest, ClosesIdleConnections) {
  TcpServerOptions options;
  options.listen.idleTimeout = 200ms;
  Start(net::EncryptionType::NULL_, options);
  RawConnection raw(Port());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(raw.ReadUntilClosed());
  EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
}

TEST_F(TcpServerTest, SendToReachesAConnectionFromAnotherThread) {
  // Zero stands for no connection yet; the wait below ends once OnOpen has stored another id.
  std::atomic<ConnectionId> last{0};
  class Remember : public ConnectionHandler {
   public:
    explicit Remember(std::atomic<ConnectionId>& id) : id_(id) {}
    void OnOpen(Connection& connection) override { id_ = connection.Id(); }
    void OnMessage(Connection&, const Bytes&) override {}

   private:
    std::atomic<ConnectionId>& id_;
  } handler(last);
  TcpServerOptions options;
  options.name = "Push Server";
  TcpServer server(options, handler);
  server.Start();
  ServiceClient client(net::EncryptionType::NULL_, net::EncryptionType::NULL_);
  ASSERT_TRUE(client.Connect(server.Port()));
  ASSERT_TRUE(Eventually([&last] { return last.load() != 0; }));
  // The join follows at once: what matters is that SendTo is called from a thread that is neither
  // the test's own nor one of the server's.
  std::thread pusher([&] { server.SendTo(last.load(), Frame("pushed")); });
  pusher.join();
  const auto pushed = client.Next();
  ASSERT_TRUE(pushed);
  EXPECT_EQ(*pushed, Frame("pushed"));
  server.SendTo(9999, Frame("nobody"));  // a gone connection is ignored
}

// Records the order of service: which connection each message came from. A
// message "change" spends the connection's change budget; every message
// takes a millisecond, so a burst stays queued while others arrive.
class OrderHandler : public ConnectionHandler {
 public:
  void OnMessage(Connection& connection, const Bytes& message) override {
    std::this_thread::sleep_for(1ms);
    if (message.size() == 8 && std::equal(message.begin() + 2, message.end(), "change")) {
      connection.SpendChange();
    }
    {
      const std::lock_guard lock(mutex);
      order.push_back(connection.Id());
    }
    connection.Send(message);
  }
  void OnTurnEnd() override { ++turns; }

  std::size_t Served(ConnectionId id) {
    const std::lock_guard lock(mutex);
    return static_cast<std::size_t>(std::count(order.begin(), order.end(), id));
  }
  std::vector<ConnectionId> Order() {
    const std::lock_guard lock(mutex);
    return order;
  }

  std::mutex mutex;
  std::vector<ConnectionId> order;
  std::atomic<int> turns{0};
};

Bytes Burst(std::string_view body, int count) {
  Bytes burst;
  for (int i = 0; i < count; ++i) {
    const Bytes frame = Frame(body);
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  return burst;
}

TEST(TcpServerTurnsTest, AConnectionsBurstDoesNotHoldUpAnother) {
  OrderHandler handler;
  TcpServerOptions options;
  options.name = "Order Server";
  options.messagesPerTurn = 4;
  TcpServer server(options, handler);
  server.Start();
  RawConnection flooder(server.Port());
  RawConnection other(server.Port());
  // Connection ids follow the accepts: the flooder's is the first.
  flooder.Send(Burst("x", 400));
  ASSERT_TRUE(Eventually([&] { return handler.Served(1) > 0; }));
  other.Send(Frame("mine"));
  ASSERT_TRUE(other.Read(Frame("mine").size()));
  const std::vector<ConnectionId> order = handler.Order();
  const auto mine = std::find(order.begin(), order.end(), ConnectionId{2});
  ASSERT_NE(mine, order.end());
  // Served within a turn or two of arriving, long before the burst is done.
  EXPECT_LT(mine - order.begin(), 100) << "the burst was served first";
  EXPECT_TRUE(flooder.Read(Frame("x").size() * 400));
  server.Stop();
}

TEST(TcpServerTurnsTest, ChangesBeyondTheBudgetWaitTheirTurnAndAreServedInOrder) {
  OrderHandler handler;
  TcpServerOptions options;
  options.name = "Order Server";
  options.changeBudget = {.perSecond = 5, .burst = 5};
  TcpServer server(options, handler);
  server.Start();
  RawConnection changer(server.Port());
  RawConnection other(server.Port());
  changer.Send(Burst("change", 15));
  // The burst's worth goes at once; the rest waits for the budget.
  ASSERT_TRUE(changer.Read(Frame("change").size() * 5));
  std::this_thread::sleep_for(100ms);
  EXPECT_LT(handler.Served(1), 10u);
  // Another connection has a budget of its own, served while the first
  // one's changes still wait.
  other.Send(Burst("change", 5));
  EXPECT_TRUE(other.Read(Frame("change").size() * 5));
  EXPECT_LT(handler.Served(1), 15u);
  // Every waiting change is served, none refused.
  EXPECT_TRUE(changer.Read(Frame("change").size() * 10, 5000ms));
  server.Stop();
  EXPECT_EQ(handler.Served(1), 15u);
}

}  // namespace
}  // namespace bloomlet::services
