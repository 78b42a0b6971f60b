#include "net/session.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "base/dispatcher.h"
#include "base/log_capture.h"
#include "loopback.h"
#include "net/bitwise.h"
#include "net/garden_cipher.h"
#include "net/mersenne_twister_engine.h"
#include "net/open_key_data_crypt.h"
#include "net/open_key_length_crypt.h"
#include "net/packet.h"
#include "session_recorder.h"
#include "test_peers.h"

namespace bloomlet::net {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackConnection;
using testing::LoopbackServer;
using testing::MakeCodec;
using testing::MakeMessage;
using testing::SessionRecorder;

// A session connected to a loopback peer, with its receive thread running.
class Connected {
 public:
  // The recorder subscribes in the initializer list, before Connect runs, so the connect event is
  // counted too. The encryption kinds are set before the receive thread starts. Accept comes last
  // and may leave peer empty, which some tests assert on.
  explicit Connected(EncryptionType recv, EncryptionType send = EncryptionType::NULL_,
                     std::size_t receiveBufferSize = FrameCutter::kReceiveBufferSize)
      : session(std::make_unique<Session>(CipherKeys::Default(), receiveBufferSize)),
        recorder(*session) {
    session->SetRecvEncryptionType(recv);
    session->SetSendEncryptionType(send);
    thread = session->StartReceiveThread();
    session->Connect("127.0.0.1", server.port());
    peer = server.Accept();
  }
  // Disconnect has to come before join, since it is what ends the receive loop here. Joining in
  // the body also means the thread is gone before the recorder it reports to is destroyed.
  ~Connected() {
    if (session)
      session->Disconnect();
    if (thread.joinable())
      thread.join();
  }

  // Declaration order matters: recorder is built from *session, so session must stand above it.
  LoopbackServer server;
  std::unique_ptr<Session> session;
  SessionRecorder recorder;
  std::thread thread;
  std::optional<LoopbackConnection> peer;
};

// The codec lives as long as the test, so successive Frames calls continue one stream. That
// matters for MERSENNE, whose sender keeps a ring position and a running sum between frames.
class SessionReceive : public ::testing::TestWithParam<EncryptionType> {
 protected:
  SessionReceive() : codec(MakeCodec(GetParam(), CipherKeys::Default())) {}

  // Builds frames for sending and appends to expected what the session should raise for them, in
  // the same order. With size 0 the message lengths cycle from 4 to 53 bytes, so frames 0, 1 and 2
  // carry 4, 5 and 6. The seed is the index cut to a byte, so it repeats after 256 messages.
  Bytes Frames(int count, std::size_t size = 0) {
    Bytes stream;
    for (int i = 0; i < count; ++i) {
      const Bytes message = MakeMessage(size != 0 ? size : 4 + static_cast<std::size_t>(i % 50),
                                        static_cast<std::uint8_t>(i));
      const Bytes frame = codec->Frame(message);
      stream.insert(stream.end(), frame.begin(), frame.end());
      expected.push_back(codec->Raised(message));
    }
    return stream;
  }

  std::unique_ptr<testing::WireCodec> codec;
  std::vector<Bytes> expected;
};

TEST_P(SessionReceive, TwoFramesInOneWriteRaiseTwoMessagesOnTheReceiveThread) {
  Connected c(GetParam());
  ASSERT_TRUE(c.peer);
  ASSERT_EQ(c.session->sessionState(), SessionState::SESSION_CONNECTED);
  c.peer->Send(Frames(2));
  ASSERT_TRUE(c.recorder.WaitForMessages(2));
  EXPECT_EQ(c.recorder.messages(), expected);
  // The recorder stored the id of the thread each handler ran on; a handler called from the test
  // thread would differ here.
  for (const auto id : c.recorder.receiveThreads())
    EXPECT_EQ(id, c.thread.get_id());
}

TEST_P(SessionReceive, AFrameSplitAcrossWritesIsRaisedWhenComplete) {
  Connected c(GetParam());
  const Bytes frame = Frames(1, 60);
  // 25 bytes end inside the frame: a NULL frame is 60 bytes long and a MERSENNE one 73, of which
  // 13 are header. The short wait that follows must time out, because a partial frame may not be
  // raised.
  c.peer->Send(Bytes(frame.begin(), frame.begin() + 25));
  EXPECT_FALSE(c.recorder.WaitForMessages(1, 30ms));
  c.peer->Send(Bytes(frame.begin() + 25, frame.end()));
  ASSERT_TRUE(c.recorder.WaitForMessages(1));
  EXPECT_EQ(c.recorder.messages(), expected);
}

TEST_P(SessionReceive, OneAndAHalfFramesRaiseOneAndKeepTheHalf) {
  Connected c(GetParam());
  const Bytes stream = Frames(2, 40);
  // Three quarters of two equal frames is one and a half. For NULL the stream is 80 bytes and the
  // cut falls at 60, leaving 20 bytes of the second message in the buffer until the next write.
  const std::size_t cut = stream.size() * 3 / 4;
  c.peer->Send(Bytes(stream.begin(), stream.begin() + static_cast<long>(cut)));
  ASSERT_TRUE(c.recorder.WaitForMessages(1));
  EXPECT_FALSE(c.recorder.WaitForMessages(2, 20ms));
  c.peer->Send(Bytes(stream.begin() + static_cast<long>(cut), stream.end()));
  ASSERT_TRUE(c.recorder.WaitForMessages(2));
  EXPECT_EQ(c.recorder.messages(), expected);
}

// Even the length field arrives in pieces here, so the session must cope with a buffer too short
// to tell the frame size.
TEST_P(SessionReceive, APeerSendingOneBytePerPoll) {
  Connected c(GetParam());
  c.peer->SendByteByByte(Frames(3), 1ms);
  ASSERT_TRUE(c.recorder.WaitForMessages(3));
  EXPECT_EQ(c.recorder.messages(), expected);
}

// At least 300,000 bytes arrive, so frames straddle many reads. For MERSENNE a thousand frames
// also pass the 256-slot ring more than three times, so both ends must change used codes in the
// same way.
TEST_P(SessionReceive, AThousandFramesInOneBurst) {
  Connected c(GetParam());
  c.peer->Send(Frames(1000, 300));
  ASSERT_TRUE(c.recorder.WaitForMessages(1000));
  EXPECT_EQ(c.recorder.messages(), expected);
  EXPECT_EQ(c.recorder.counts().disconnected, 0);
}

TEST_P(SessionReceive, APeerClosingMidFrameDisconnectsAfterTheWholeFrames) {
  LogCapture capture;
  Connected c(GetParam());
  const Bytes stream = Frames(2, 30);
  // The second frame loses its last five bytes below, so its message must not be raised.
  expected.pop_back();
  c.peer->Send(Bytes(stream.begin(), stream.end() - 5));
  c.peer->Close();
  ASSERT_TRUE(c.recorder.WaitForDisconnect());
  EXPECT_EQ(c.recorder.messages(), expected);
  EXPECT_EQ(c.session->sessionState(), SessionState::SESSION_DISCONNECTED);
  // This wait is meant to time out: the close may be reported once, not again on a later pass of
  // the loop.
  EXPECT_FALSE(
      c.recorder.WaitFor([](const auto& n, const auto&) { return n.disconnected > 1; }, 150ms));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "connection closed inside a frame"));
}

TEST_P(SessionReceive, AShortLengthFieldClosesTheSession) {
  LogCapture capture;
  Connected c(GetParam());
  Bytes stream = Frames(1);
  // A length of 1 is below every kind's header; for GARDENCRYPT it is the
  // deciphered size word, for MERSENNE the unmasked length.
  Bytes bad;
  switch (GetParam()) {
    case EncryptionType::GARDENCRYPT:
      bad = OpenKeyLengthCrypt::Encrypt(1);
      bad.push_back(0);
      break;
    case EncryptionType::MERSENNE: {
      // The sender's ring is one frame ahead: the session reads the next code.
      MersenneTwisterEngine engine(CipherKeys::Default().CODE_SEED);
      engine.generate();
      // XOR undoes itself, so a reader that applies the same code and mask to this word gets the
      // length 1 back.
      const int word =
          static_cast<std::uint16_t>(engine.generate()) ^ 1 ^ CipherKeys::Default().LENGTH_MASK;
      bad = {static_cast<Byte>(word), static_cast<Byte>(word >> 8), 0};
      // The third byte follows the same formula as in MersenneSender::Frame, which leaves the
      // length as the field that is wrong.
      bad[2] = bad[0] ^ bad[1] ^ CryptoContext::DYNAMIC_CODE_MECHANISM;
      break;
    }
    default:
      bad = {1, 0, 9, 9};
  }
  stream.insert(stream.end(), bad.begin(), bad.end());
  // A whole frame behind the bad one shows that nothing is raised after the close. Frames adds its
  // message to expected as well, hence the comparison with expected[0] alone.
  const Bytes after = Frames(1);
  stream.insert(stream.end(), after.begin(), after.end());
  c.peer->Send(stream);
  ASSERT_TRUE(c.recorder.WaitForDisconnect());
  EXPECT_EQ(c.recorder.messages(), std::vector<Bytes>{expected[0]});
  EXPECT_EQ(c.session->sessionState(), SessionState::SESSION_DISCONNECTED);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "shorter than its header"));
  EXPECT_TRUE(c.peer->WaitForClose());
}

TEST_P(SessionReceive, AFrameTooLargeForTheBufferClosesTheSession) {
  LogCapture capture;
  // With a 512-byte buffer the 100-byte message still fits, while the 600-byte one can never be
  // held whole, whatever the kind adds to it.
  Connected c(GetParam(), EncryptionType::NULL_, 512);
  c.peer->Send(Frames(1, 100));
  ASSERT_TRUE(c.recorder.WaitForMessages(1));
  c.peer->Send(Frames(1, 600));
  ASSERT_TRUE(c.recorder.WaitForDisconnect());
  EXPECT_EQ(c.recorder.messages().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Receive buffer overflow"));
  EXPECT_TRUE(c.peer->WaitForClose());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SessionReceive,
                         ::testing::Values(EncryptionType::NULL_, EncryptionType::Q7KCRYPT,
                                           EncryptionType::GARDENCRYPT, EncryptionType::MERSENNE),
                         [](const auto& info) {
                           // GoogleTest puts this text into the test name and accepts letters,
                           // digits and underscores in it. NULL_ gets its own spelling.
                           return info.param == EncryptionType::NULL_
                                      ? std::string("NULL")
                                      : std::string(EncryptionTypeName(info.param));
                         });

TEST(Session, SendBeforeConnectDoesNothing) {
  Session session;
  SessionRecorder recorder(session);
  session.Send(MakeMessage(8));
  session.Receive();
  // No receive thread was started, so the events could come only from the two calls above and the
  // counts are final.
  const auto counts = recorder.counts();
  EXPECT_EQ(counts.sendSuccess + counts.sendFail + counts.sessionMessages + counts.disconnected, 0);
}

TEST(Session, PacketCounterStartsAtOnePerSession) {
  Session first;
  EXPECT_EQ(first.GetPacketCounter(), 1u);
  EXPECT_EQ(first.GetPacketCounter(), 2u);
  Session second;
  EXPECT_EQ(second.GetPacketCounter(), 1u);

  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i)
        second.GetPacketCounter();
    });
  }
  for (auto& thread : threads)
    thread.join();
  // The check above took 1, the four threads took the 4000 numbers from 2 to 4001, and this call
  // gets 4002. An increment lost between threads would give a smaller number.
  EXPECT_EQ(second.GetPacketCounter(), 4002u);
}

TEST(Session, ARefusedConnectRaisesOnConnectFail) {
  Session session;
  SessionRecorder recorder(session);
  session.Connect("127.0.0.1", testing::ClosedPort());
  // Connect raises its result before it returns, so the count is read without a wait.
  ASSERT_EQ(recorder.counts().connectFail, 1);
  EXPECT_EQ(recorder.texts().at(0).strMessage, "SocketException: Connection refused");
  EXPECT_EQ(recorder.texts().at(0).messageType, MessageType::ERROR);
  EXPECT_EQ(session.sessionState(), SessionState::SESSION_DISCONNECTED);
}

TEST(Session, AnAddressThatIsNotNumericRaisesOnConnectFail) {
  Session session;
  SessionRecorder recorder(session);
  session.Connect("garden.example", 1234);
  ASSERT_EQ(recorder.counts().connectFail, 1);
  // rfind with position 0 tests for a prefix; the reason after it is left open.
  EXPECT_EQ(recorder.texts().at(0).strMessage.rfind("SocketException: ", 0), 0u);
}

TEST(Session, ConnectsOverIpv6) {
  // A system without IPv6 refuses to create such a socket, which would make the connect below fail
  // for another reason.
  const int probe = ::socket(AF_INET6, SOCK_STREAM, 0);
  if (probe < 0)
    GTEST_SKIP() << "no IPv6";
  ::close(probe);
  Session session;
  SessionRecorder recorder(session);
  session.Connect("::1", testing::ClosedPort());
  EXPECT_EQ(recorder.counts().connectFail, 1);
  EXPECT_EQ(recorder.counts().connectSuccess, 0);
}

TEST(Session, GardenSendEnciphersSizeWordAndBody) {
  Connected c(EncryptionType::GARDENCRYPT, EncryptionType::GARDENCRYPT);
  const Bytes message = MakeMessage(12, 3);
  c.session->Send(message);
  EXPECT_EQ(c.recorder.counts().sendSuccess, 1);
  // The enciphered size word fills three bytes on the wire, so the body starts at offset 3, and 11
  // bytes there decipher to the 10 body bytes. The size word still says 12, the length of the
  // plain message.
  const auto wire = c.peer->Read(14);
  ASSERT_TRUE(wire);
  EXPECT_EQ(OpenKeyLengthCrypt::Decrypt(*wire), 12);
  EXPECT_EQ(OpenKeyDataCrypt::Decrypt(std::span(*wire).subspan(3)),
            Bytes(message.begin() + 2, message.end()));
}

TEST(Session, MersenneSendUsesTheSendContext) {
  Connected c(EncryptionType::NULL_, EncryptionType::MERSENNE);
  c.session->Send(MakeMessage(10));
  // A sent MERSENNE frame has 9 bytes ahead of the payload, so 10 bytes become 19; the frames
  // MersenneSender makes for the other direction have 13.
  const auto wire = c.peer->Read(19);
  ASSERT_TRUE(wire);
  MersenneTwisterEngine engine(CipherKeys::Default().CODE_SEED);
  const int code = static_cast<std::uint16_t>(engine.generate());
  // The first frame uses the first code of the ring. Removing that code and the mask from the
  // little-endian word leaves the frame length.
  EXPECT_EQ(((*wire)[0] | ((*wire)[1] << 8)) ^ code ^ CipherKeys::Default().LENGTH_MASK, 19);
}

TEST(Session, NullAndQ7kSendTheBytesAsGiven) {
  for (const auto kind : {EncryptionType::NULL_, EncryptionType::Q7KCRYPT}) {
    Connected c(EncryptionType::NULL_, kind);
    const Bytes message = MakeMessage(9);
    c.session->Send(message);
    // Read gives an optional, so a timeout compares unequal to the message and fails the test.
    EXPECT_EQ(c.peer->Read(9), message);
  }
}

TEST(Session, AMessageTheCipherRefusesRaisesOnSessionMessage) {
  Connected c(EncryptionType::GARDENCRYPT, EncryptionType::GARDENCRYPT);
  // The size word claims 40 bytes but the message has 4. The refusal must come back as an event,
  // with no exception to the caller and no byte on the wire.
  c.session->Send(Bytes{40, 0, 1, 2});
  const auto counts = c.recorder.counts();
  EXPECT_EQ(counts.sessionMessages, 1);
  EXPECT_EQ(counts.sendSuccess, 0);
  EXPECT_EQ(c.recorder.texts().at(0).messageType, MessageType::NORMAL);
  EXPECT_NE(c.recorder.texts().at(0).strMessage.find("size word 40"), std::string::npos);
  EXPECT_FALSE(c.peer->Read(1, 30ms));
}

TEST(Session, AHandlerMaySendOnItsOwnSession) {
  Connected c(EncryptionType::NULL_);
  c.session->OnPacketReceived.Add([&](const ReceiveArgs& args) {
    c.session->Send(Bytes(args.Packet().begin(), args.Packet().end()));
  });
  const Bytes message = MakeMessage(16, 2);
  c.peer->Send(message);
  EXPECT_EQ(c.peer->Read(16), message);
}

TEST(Session, AHandlerThatThrowsDropsOnlyItsMessage) {
  LogCapture capture;
  Connected c(EncryptionType::NULL_);
  // Atomic, because the receive thread counts while the test thread polls.
  std::atomic<int> calls{0};
  c.session->OnPacketReceived.Add([&](const ReceiveArgs&) {
    if (calls++ == 0)
      throw PacketError("read past the storage");
  });
  const Bytes one = MakeMessage(6, 1);
  const Bytes two = MakeMessage(6, 2);
  Bytes both = one;
  both.insert(both.end(), two.begin(), two.end());
  c.peer->Send(both);
  ASSERT_TRUE(c.recorder.WaitForMessages(2));
  const auto deadline = std::chrono::steady_clock::now() + testing::kWait;
  // The recorder subscribed first and hears a message before the throwing handler does, so two
  // recorded messages do not yet prove two calls.
  while (calls.load() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(calls.load(), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "dropped a malformed message"));
  EXPECT_EQ(c.session->sessionState(), SessionState::SESSION_CONNECTED);
}

TEST(Session, APeerResetRaisesOnPacketFailThenOnDisconnected) {
  Connected c(EncryptionType::NULL_);
  c.peer->Reset();
  // The failure is raised ahead of the disconnect, so both counts are final once this wait
  // succeeds.
  ASSERT_TRUE(c.recorder.WaitForDisconnect());
  const auto counts = c.recorder.counts();
  EXPECT_EQ(counts.packetFail, 1);
  EXPECT_EQ(counts.disconnected, 1);
  EXPECT_EQ(c.recorder.texts().at(0).strMessage, "SocketException: Connection reset by peer");
  c.session->Send(MakeMessage(4));
  EXPECT_EQ(c.recorder.counts().sendSuccess, 0);
}

TEST(Session, DisconnectClosesTheSocketAndRaisesNothingMore) {
  Connected c(EncryptionType::NULL_);
  c.session->Disconnect();
  EXPECT_TRUE(c.peer->WaitForClose());
  c.session->Send(MakeMessage(4));
  c.session->Connect("127.0.0.1", c.server.port());
  // The counts are read only after the loop has ended, so a late event cannot slip past the check.
  EXPECT_TRUE(c.session->WaitForReceiveThreadExit(testing::kWait));
  const auto counts = c.recorder.counts();
  EXPECT_EQ(counts.disconnected + counts.sendSuccess + counts.connectSuccess + counts.connectFail +
                counts.sessionMessages,
            1);  // only the first connect's success
  // A local Disconnect leaves the state as it was; in the tests where the peer closes or resets,
  // it turns to SESSION_DISCONNECTED.
  EXPECT_EQ(c.session->sessionState(), SessionState::SESSION_CONNECTED);
}

// The session goes out of scope while its receive thread may still be running, and the thread is
// joined only afterwards. The loop therefore has to end without help from the caller. Waiting for
// one message first makes sure it was really receiving.
TEST(Session, DroppingTheSessionWhileItsThreadRunsIsSafe) {
  LoopbackServer server;
  std::thread thread;
  std::optional<LoopbackConnection> peer;
  {
    Session session;
    std::atomic<int> received{0};
    session.OnPacketReceived.Add([&](const ReceiveArgs&) { ++received; });
    thread = session.StartReceiveThread();
    session.Connect("127.0.0.1", server.port());
    peer = server.Accept();
    ASSERT_TRUE(peer);
    peer->Send(MakeMessage(8));
    while (received.load() == 0)
      std::this_thread::yield();
  }
  EXPECT_TRUE(peer->WaitForClose());
  thread.join();
}

TEST(Session, StopReceiveThreadEndsTheLoopWithoutWaitingForData) {
  Connected c(EncryptionType::NULL_);
  // The peer sends nothing and stays open, so the loop must notice the request by itself. The
  // connection is left alone, as the state shows.
  c.session->StopReceiveThread();
  EXPECT_TRUE(c.session->WaitForReceiveThreadExit(testing::kWait));
  EXPECT_EQ(c.session->sessionState(), SessionState::SESSION_CONNECTED);
}

TEST(Session, DisconnectAbortsAPendingConnect) {
  // A listener with a full accept queue leaves further connects pending.
  LoopbackServer server(0);
  std::vector<std::unique_ptr<Session>> filling;
  std::vector<std::thread> fillers;
  for (int i = 0; i < 4; ++i) {
    filling.push_back(std::make_unique<Session>());
    fillers.emplace_back(
        [s = filling.back().get(), port = server.port()] { s->Connect("127.0.0.1", port); });
  }
  // Gives the fillers time to occupy the queue before the connect under test starts.
  std::this_thread::sleep_for(50ms);
  Session session;
  SessionRecorder recorder(session);
  std::thread connecting([&] { session.Connect("127.0.0.1", server.port()); });
  std::this_thread::sleep_for(50ms);
  // Sampled before Disconnect, because afterwards an aborted connect and one that had already
  // finished could not be told apart.
  const bool pending = recorder.counts().connectSuccess + recorder.counts().connectFail == 0;
  session.Disconnect();
  connecting.join();
  // Some fillers may still be blocked in Connect, so their sessions are disconnected before the
  // joins.
  for (auto& s : filling)
    s->Disconnect();
  for (auto& filler : fillers)
    filler.join();
  if (!pending)
    GTEST_SKIP() << "the kernel completed the connect at once";
  EXPECT_EQ(recorder.counts().connectSuccess + recorder.counts().connectFail, 0);
}

TEST(Session, QueuedActionsRunOnTheMainThreadInOrder) {
  Connected c(EncryptionType::GARDENCRYPT);
  Dispatcher dispatcher;
  std::vector<int> order;
  c.session->OnPacketReceived.Add([&](const ReceiveArgs& args) {
    const int seed = args.Packet()[2];
    dispatcher.Invoke([&order, seed] { order.push_back(seed); });
  });
  Bytes stream;
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i) {
    const Bytes message = MakeMessage(3, 0);
    Bytes numbered = message;
    numbered[2] = static_cast<Byte>(i);
    const Bytes frame = EncryptGardenMessage(numbered);
    stream.insert(stream.end(), frame.begin(), frame.end());
    expected.push_back(i);
  }
  c.peer->Send(stream);
  ASSERT_TRUE(c.recorder.WaitForMessages(20));
  // The recorder hears each message before the handler above queues it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (dispatcher.PendingCount() < 20 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  EXPECT_TRUE(order.empty());
  dispatcher.InvokePending();
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace bloomlet::net
