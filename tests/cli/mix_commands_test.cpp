/*
 * Drives a HeadlessClient inside the test process with no server behind it. Commands go in as text
 * lines through Submit, time passes only when the test calls Tick, and results come back as JSON
 * events in the EventStream. Server answers are built by hand and given straight to the garden
 * manager, so a test first seeds the garden state, runs commands, feeds answers and then reads the
 * events.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/bloomlet-cli/event_stream.h"
#include "apps/bloomlet-cli/headless_client.h"
#include "apps/bloomlet-cli/redactor.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/garden_test_support.h"
#include "net/session_args.h"
#include "scene/client_scene.h"
#include "support/temp_folder.h"

namespace bloomlet::cli {
namespace {

using garden::testing::ServerMessage;

// Binding to port 0 makes the system pick a free port; once the socket is closed nothing listens
// there, so a connection is refused at once instead of waiting for a timeout.
std::uint16_t ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(fd);
  return ntohs(a.sin_port);
}

// A mode-2 unit of Sprout Booster (87 and 2 × 83) that made `gained`
// (0 for Dens).
Bytes BoosterUnit(std::uint32_t gained, std::uint32_t dens) {
  ServerMessage m(60);
  m.Byte(0).Byte(1).Byte(2).DWord(gained).DWord(0).DWord(0).DWord(dens);
  // These pairs are what one unit uses up: after the first answer the test sees 83 fall from 10 to
  // 8 and 87 from 5 to 4.
  m.DWord(83).DWord(2).DWord(87).DWord(1).DWord(0).DWord(0);
  // The closing field follows the outcome: BoosterUnit(0, 300) ends in 0, BoosterUnit(92, 0) in 1.
  m.DWord(gained != 0 ? 1 : 0);
  return m.Build();
}

class MixCommandsTest : public ::testing::Test {
 protected:
  MixCommandsTest() {
    HeadlessClientOptions options;
    options.dataDirectory = folder_;
    // All three web addresses share the closed port, so no request from these tests reaches a real
    // service.
    const std::string nowhere = "https://127.0.0.1:" + std::to_string(ClosedPort());
    options.config.gardenWeb = nowhere;
    options.config.publisherApi = nowhere;
    options.config.publisherPortal = nowhere;
    options.configSource = "test";
    client_ = std::make_unique<HeadlessClient>(options, events_, redactor_);
  }

  garden::GardenServerManager& garden() { return client_->client().garden(); }

  // Runs the commands to their end on frames of 0.05 s of the client's clock.
  void Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      client_->Submit(line);
    }
    // All lines are queued before the first frame. The cap of 400 frames is 20 s of client time
    // and keeps a command that never finishes from hanging the test.
    for (int i = 0; i < 400 && !client_->idle(); ++i) {
      client_->Tick(0.05);
    }
  }
  void Advance(double seconds) {
    // Repeated additions of 0.05 can end a hair below the target; the small slack prevents an
    // extra frame, so Advance(2) is 40 ticks.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      client_->Tick(0.05);
    }
  }
  void Answer(const Bytes& message) {
    garden().OnPacketReceived(net::ReceiveArgs(message));
    // One frame lets the client act on the packet before the test looks at its events.
    client_->Tick(0.05);
  }

  std::vector<Json> All(const std::string& kind) const {
    std::vector<Json> found;
    // Starts from the beginning on each call, so counts cover the whole test and not just the
    // latest Run. The seq of each hit is where the next search resumes.
    std::uint64_t after = 0;
    while (auto e = events_.Find(after, [&](const Json& j) { return j["event"] == kind; })) {
      after = (*e)["seq"].get<std::uint64_t>();
      found.push_back(*e);
    }
    return found;
  }
  bool AllSucceeded() const {
    for (const Json& done : All("done")) {
      if (!done["ok"].get<bool>()) {
        ADD_FAILURE() << done.dump();
        return false;
      }
    }
    return true;
  }

  // Declaration order matters: folder_ is read from tempFolder_, events_ takes redactor_, and
  // client_ comes last so that it is destroyed before what it was built with.
  const bloomlet::testing::TempFolder tempFolder_{"bloomlet-cli-mix"};
  const std::filesystem::path folder_ = tempFolder_.path();
  Redactor redactor_;
  EventStream events_{nullptr, redactor_};
  std::unique_ptr<HeadlessClient> client_;
};

TEST_F(MixCommandsTest, AnOptimizedMixReportsEachAnswerThenItsEndAndItsRewards) {
  garden().mySecretItem = {{83, 10}, {87, 5}};
  Run({"mix-open", "mix-target 92", "mix-qty 2", "mix", "mix-confirm"});
  ASSERT_TRUE(AllSucceeded());
  Advance(2);  // the mix animation
  ASSERT_EQ(All("mix_progress").size(), 1u);
  EXPECT_EQ(All("mix_progress")[0]["progress"], 0);
  EXPECT_EQ(All("mix_progress")[0]["total"], 2);

  Answer(BoosterUnit(0, 300));
  const std::vector<Json> progress = All("mix_progress");
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[1]["progress"], 1);
  EXPECT_EQ(progress[1]["dens"], 300);
  EXPECT_EQ(garden().mySecretItem, (garden::GardenItemList{{83, 8}, {87, 4}}));
  Advance(5);
  Answer(BoosterUnit(92, 0));

  const std::vector<Json> done = All("mix_done");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0]["screen"], "mix");
  // Two units ran, but only the one that made item 92 counts as mixed; the other shows up as 300
  // dens.
  EXPECT_EQ(done[0]["mixed"], 1);
  EXPECT_EQ(done[0]["dens"], 300);
  EXPECT_FALSE(done[0]["stopped"].get<bool>());
  std::vector<Json> rewards = All("secret_reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["sn"], 92);
  EXPECT_EQ(rewards[0]["quantity"], "Material Item");
  // Rewards appear one at a time: confirming the item brings up the Dens reward, which has sn 0
  // and its amount in digits.
  Run({"secret-reward-ok"});
  rewards = All("secret_reward");
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[1]["sn"], 0);
  EXPECT_EQ(rewards[1]["digits"], "300");
  Run({"secret-reward-ok", "snapshot"});
  EXPECT_TRUE(AllSucceeded());
  const Json panel = All("snapshot").back()["mixing"]["panel"];
  EXPECT_FALSE(panel["running"].get<bool>());
  EXPECT_EQ(panel["targetSN"], 92);
  EXPECT_FALSE(All("snapshot").back()["mixing"]["rewards"]["open"].get<bool>());
}

TEST_F(MixCommandsTest, CommandsSayWhyTheyCannotRun) {
  Run({"mix-target 92", "mix-qty 0", "automix-select 92", "mix-tab recipe"});
  const std::vector<Json> done = All("done");
  ASSERT_EQ(done.size(), 4u);
  for (const Json& d : done) {
    EXPECT_FALSE(d["ok"].get<bool>()) << d.dump();
    EXPECT_FALSE(d["error"].get<std::string>().empty());
  }
  EXPECT_EQ(done[0]["error"], "the mixing panel is not open (mix-open)");
  // The usage error appears although the panel is closed too, so the argument is checked before
  // the panel.
  EXPECT_EQ(done[1]["error"], "usage: mix-qty <1-99>");
}

}  // namespace
}  // namespace bloomlet::cli
