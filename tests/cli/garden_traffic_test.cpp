// The headless client's garden events against a fake garden server on
// loopback: what the garden server client sends and receives, reported from
// the main thread and the receive thread into one event stream.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_garden_connector.h"
#include "apps/bloomlet-cli/event_stream.h"
#include "apps/bloomlet-cli/headless_client.h"
#include "apps/bloomlet-cli/redactor.h"
#include "engine/scene.h"
#include "garden_protocol/fake_garden_peer.h"
#include "garden_protocol/garden_test_support.h"
#include "scene/client_scene.h"
#include "support/temp_folder.h"

namespace bloomlet::cli {
namespace {

using garden::testing::FakeGardenPeer;
using garden::testing::ServerMessage;

constexpr std::uint32_t kCcu = 0x5A3C9E71;

// Joins a client to the fake server by writing the server's address and a made-up user into the
// client's profile, without any web login. The tests then drive the client frame by frame and read
// the results back from the event stream.
class GardenTraffic : public ::testing::Test {
 protected:
  GardenTraffic() {
    HeadlessClientOptions options;
    options.dataDirectory = folder_;
    options.configSource = "test";
    client_ = std::make_unique<HeadlessClient>(options, events_, redactor_);
    access::DZServerInfo& profile = client_->client().profile();
    // Held until the constructor ends, so the five values below are set under one hold of the
    // profile's lock.
    const auto lock = profile.Lock();
    profile.szGardenIP = "127.0.0.1";
    profile.wGardenPort = peer_.port();
    profile.userInfo.dwUserSN = 11;
    profile.userInfo.dwUserCCU = kCcu;
    profile.userInfo.szUserName = "Ann";
  }
  ~GardenTraffic() override { client_.reset(); }

  // Runs frames until `done` holds (at most 10 s).
  bool TicksUntil(const std::function<bool()>& done) {
    // The condition is tested before the clock, so one that already holds returns without running
    // a frame. The steady clock keeps the limit right when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) {
        return false;
      }
      client_->Tick(1.0 / 60);
      // Gives the socket threads time to work between frames, as the answers arrive outside the
      // main thread.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::vector<Json> All(const std::function<bool(const Json&)>& match) const {
    std::vector<Json> found;
    std::uint64_t after = 0;
    // Find returns an event later than the given number, so passing back the last seq found moves
    // the search on and gives the matches in order, each once.
    while (auto e = events_.Find(after, match)) {
      after = (*e)["seq"].get<std::uint64_t>();
      found.push_back(*e);
    }
    return found;
  }
  std::vector<Json> Traffic() const {
    return All([](const Json& e) {
      return e["event"] == "garden_send" || e["event"] == "garden_receive";
    });
  }

  void Connect() {
    access::IGardenConnector* connector =
        client_->client().scene().Find<access::IGardenConnector>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(connector, nullptr);
    connector->ConnectToGardenServer();
  }

  // The order of these members matters: folder_ is taken from tempFolder_, and events_ needs
  // redactor_. The client uses them all and goes last, so it is also the first to be destroyed.
  FakeGardenPeer peer_;
  const bloomlet::testing::TempFolder tempFolder_{"bloomlet-cli"};
  const std::filesystem::path folder_ = tempFolder_.path();
  Redactor redactor_;
  EventStream events_{nullptr, redactor_};
  std::unique_ptr<HeadlessClient> client_;
};

TEST_F(GardenTraffic, EachRequestAndAnswerIsAnEventInTheOrderItHappened) {
  const Bytes loginAnswer = ServerMessage(0).Byte(0).DWord(500).DWord(60).DWord(7).Build();
  // Byte 3 of a message is its opcode. Login (0) and ServerTime (69) are answered;
  // RequestCoupleInfo (6) is not, which is why it has no garden_receive in the expected order.
  peer_.SetResponder([&](const Bytes& message) {
    if (message[3] == 0) {
      peer_.Send(loginAnswer);
    } else if (message[3] == 69) {
      peer_.Send(ServerMessage(69).Byte(0).Word(12).Word(34).Word(56).Build());
    }
  });
  Connect();
  ASSERT_TRUE(TicksUntil([&] { return Traffic().size() >= 5; }));
  // Whatever else comes is not answered.
  ASSERT_TRUE(peer_.WaitFor([](const auto& m) { return m.size() >= 3; }));

  const std::vector<Json> traffic = Traffic();
  std::vector<std::string> order;
  for (const Json& e : traffic) {
    order.push_back(e["event"].get<std::string>() + " " + e["name"].get<std::string>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{
                       "garden_send Login", "garden_receive Login", "garden_send RequestCoupleInfo",
                       "garden_send ServerTime", "garden_receive ServerTime"}));
  const std::vector<Bytes> sent = peer_.Received();
  ASSERT_EQ(sent.size(), 3U);
  EXPECT_EQ(traffic[0]["size"], sent[0].size());
  EXPECT_EQ(traffic[0]["fields"]["dwUserSN"], 11);
  // Two hex digits stand for each byte: dwUserSN fills characters 0 to 7 and the key characters 8
  // to 15.
  EXPECT_EQ(traffic[0]["payload"].get<std::string>().substr(8, 8), "********");
  EXPECT_EQ(traffic[1]["size"], loginAnswer.size());
  EXPECT_EQ(traffic[1]["fields"]["dwUserDen"], 500);
  EXPECT_EQ(traffic[2]["fields"]["szUserName"], "Ann");
  EXPECT_EQ(traffic[4]["fields"]["minute"], 34);

  // The CCU key never shows, in any form.
  for (const Json& e : All([](const Json&) { return true; })) {
    const std::string text = e.dump();
    // The key in decimal, then its four bytes in sending order, low byte first, as upper and lower
    // case hex.
    for (const char* form : {"1513922161", "719E3C5A", "719e3c5a"}) {
      EXPECT_EQ(text.find(form), std::string::npos) << text;
    }
  }
}

TEST_F(GardenTraffic, TheSnapshotNamesTheGardenServerConnectedTo) {
  Connect();
  // The first message at the server proves that the connection is up; a snapshot taken sooner
  // could still report isConnected as false.
  ASSERT_TRUE(peer_.WaitFor([](const auto& m) { return !m.empty(); }));
  client_->Submit("snapshot");
  ASSERT_TRUE(TicksUntil([&] { return client_->idle(); }));
  const std::vector<Json> snapshots = All([](const Json& e) { return e["event"] == "snapshot"; });
  ASSERT_EQ(snapshots.size(), 1U);
  const Json& s = snapshots[0];
  EXPECT_EQ(s["profile"]["szGardenIP"], "127.0.0.1");
  EXPECT_EQ(s["profile"]["wGardenPort"], peer_.port());
  EXPECT_EQ(s["garden"]["isConnected"], true);
}

}  // namespace
}  // namespace bloomlet::cli
