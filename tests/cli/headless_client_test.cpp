/*
 * Runs the headless client through whole commands and judges it by the events it writes. A test
 * submits command lines, the fixture runs frames until the client is idle, and each command that
 * ran leaves a "done" event with its outcome, in the order the commands were given. The web
 * services are set to a local port where nothing listens, so logins fail quickly and without a
 * network. Events are found by their rising seq numbers, which also show what a wait matched.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "apps/bloomlet-cli/event_stream.h"
#include "apps/bloomlet-cli/headless_client.h"
#include "apps/bloomlet-cli/redactor.h"
#include "support/temp_folder.h"

namespace bloomlet::cli {
namespace {

// Finds a port that refuses connections: binding with port 0 lets the system pick a free one,
// getsockname tells which, and closing the socket leaves nobody listening. A refusal comes at
// once, where an address that never replies would hold each test until a timeout.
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

class HeadlessClientTest : public ::testing::Test {
 protected:
  HeadlessClientTest() {
    HeadlessClientOptions options;
    options.dataDirectory = folder_;
    // Services that are not there: every web request fails at once.
    const std::string nowhere = "https://127.0.0.1:" + std::to_string(ClosedPort());
    options.config.gardenWeb = nowhere;
    options.config.publisherApi = nowhere;
    options.config.publisherPortal = nowhere;
    options.configSource = "test";
    client_ = std::make_unique<HeadlessClient>(options, events_, redactor_);
  }
  ~HeadlessClientTest() override { client_.reset(); }

  // Runs the commands to their end (at most 20 s of real time).
  void Run(const std::vector<std::string>& lines) {
    // All lines are queued before the first frame, so a later command is already waiting while an
    // earlier one runs.
    for (const std::string& line : lines) {
      client_->Submit(line);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Reaching the limit is not a failure in itself. The tests notice it through missing "done"
    // events, so they check the number of events before they index into them.
    while (!client_->idle() && !client_->quitRequested() &&
           std::chrono::steady_clock::now() < end) {
      client_->Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::vector<Json> All(const std::string& kind) const {
    std::vector<Json> found;
    std::uint64_t after = 0;
    // The last seq found becomes the new starting point; without that the loop would find the same
    // event for ever.
    while (auto e = events_.Find(after, [&](const Json& j) { return j["event"] == kind; })) {
      after = (*e)["seq"].get<std::uint64_t>();
      found.push_back(*e);
    }
    return found;
  }

  // Declared in order of need: the path comes from the temporary folder and the stream uses the
  // redactor. The client is last and is destroyed first, while the things it writes to still
  // exist.
  const bloomlet::testing::TempFolder tempFolder_{"bloomlet-cli"};
  const std::filesystem::path folder_ = tempFolder_.path();
  Redactor redactor_;
  EventStream events_{nullptr, redactor_};
  std::unique_ptr<HeadlessClient> client_;
};

TEST_F(HeadlessClientTest, StartsWithAReadyEvent) {
  // No frame has run yet, so the event must come from building the client.
  const std::vector<Json> ready = All("ready");
  ASSERT_EQ(ready.size(), 1U);
  EXPECT_EQ(ready[0]["config"], "test");
  EXPECT_EQ(ready[0]["settings_file"], (folder_ / "settings.json").string());
}

TEST_F(HeadlessClientTest, BadCommandsFailWithAReasonAndTheNextOnesStillRun) {
  Run({"bogus", "press", "press NoSuchNode", "type Username someone", "wait soon", "wait-for",
       "wait-for done nonsense", "login-web a b 12x456", "type \"open", "press BtnSettings"});
  const std::vector<Json> done = All("done");
  ASSERT_EQ(done.size(), 10U);
  // In the order of the commands, so errors[i] belongs to done[i]. The PIN 12x456 has the right
  // length and fails only for its letter, and the unterminated quote shows that a line that cannot
  // be split also gets its "done" event.
  const std::vector<std::string> errors = {
      "unknown command \"bogus\" (see help)",
      "usage: press <node path>",
      "no node \"NoSuchNode\"",
      "\"Username\" is not shown",
      "not a number of seconds: soon",
      "usage: wait-for <event kind> [field=value ...] [timeout seconds]",
      "neither field=value nor a timeout: nonsense",
      "the PIN must be six digits",
      "unterminated quote",
  };
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(done[i]["ok"], false) << i;
    EXPECT_EQ(done[i]["error"], errors[i]) << i;
  }
  // The tenth command is valid and must work after nine failures in a row; the count below
  // includes only those nine.
  EXPECT_EQ(done[9]["ok"], true);
  EXPECT_EQ(done[9]["command"], "press");
  EXPECT_EQ(client_->failedCommands(), 9);
}

TEST_F(HeadlessClientTest, PressTypeReadAndTreeWorkTheScene) {
  Run({"read SettingsPanel", "press BtnSettings", "read SettingsPanel", "press BtnSettingsClose",
       "tree Canvas/LoginScreen"});
  const std::vector<Json> reads = All("read");
  ASSERT_EQ(reads.size(), 2U);
  // Reading a hidden node succeeds and says that it is not shown, whereas typing into one is an
  // error.
  EXPECT_EQ(reads[0]["shown"], false);
  EXPECT_EQ(reads[1]["shown"], true);
  const std::vector<Json> trees = All("tree");
  ASSERT_EQ(trees.size(), 1U);
  bool foundLogin = false;
  // Searches by path, so the test does not depend on the order of the nodes. Paths are given in
  // full from Canvas, even though the tree was asked for from LoginScreen.
  for (const Json& node : trees[0]["nodes"]) {
    if (node["path"] == "Canvas/LoginScreen/LoginButtons/BtnLogin") {
      foundLogin = true;
      EXPECT_EQ(node["shown"], true);
      EXPECT_EQ(node["widgets"][0], "button");
    }
  }
  EXPECT_TRUE(foundLogin);
}

TEST_F(HeadlessClientTest, WaitForLooksBackToTheLastActionAndTakesEachEventOnce) {
  // Opening the settings closes the garden menu for the panel and for the field.
  Run({"press BtnSettings", "snapshot", "wait-for garden_screen call=CloseMenu",
       "wait-for garden_screen call=CloseMenu", "wait-for done command=press",
       "wait-for done command=press 0.2", "press BtnSettingsClose",
       "wait-for done command=snapshot 0.2"});
  const std::vector<Json> done = All("done");
  ASSERT_EQ(done.size(), 8U);
  // Each press: the panel's CloseMenu and the field's own; the care action
  // is the field's to drop.
  const std::vector<Json> calls = All("garden_screen");
  ASSERT_EQ(calls.size(), 4U);
  EXPECT_EQ(calls[0]["call"], "CloseMenu");
  // Its effects, even across a command that only looks.
  EXPECT_EQ(done[2]["ok"], true);
  EXPECT_EQ(done[2]["matched"], calls[0]["seq"]);
  EXPECT_EQ(done[3]["ok"], true);
  EXPECT_EQ(done[3]["matched"], calls[1]["seq"]);
  EXPECT_EQ(done[4]["ok"], true);
  EXPECT_EQ(done[4]["matched"], done[0]["seq"]);
  // Each event once.
  EXPECT_EQ(done[5]["ok"], false);
  EXPECT_EQ(done[5]["error"], "timed out waiting for a \"done\" event with command=press");
  // Nothing from before the last action.
  EXPECT_EQ(done[7]["ok"], false);
}

TEST_F(HeadlessClientTest, ALoginThatCannotReachTheServicesFailsFast) {
  const auto start = std::chrono::steady_clock::now();
  Run({"login romeo pass-word-1"});
  // Stricter than the 20 seconds Run allows, so a login that hangs until that limit fails here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  const std::vector<Json> done = All("done");
  ASSERT_EQ(done.size(), 1U);
  EXPECT_EQ(done[0]["ok"], false);
  const std::string error = done[0]["error"];
  // Finding the prefix at position 0 means that the error starts with it; the text after it is
  // left open.
  EXPECT_EQ(error.rfind("the login stopped: Web Error. ", 0), 0U) << error;
  const std::vector<Json> boxes = All("message_box");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back()["confirm"], true);
}

TEST_F(HeadlessClientTest, SecretsNeverReachTheEvents) {
  // The secrets enter in two ways, as login arguments and as text typed into the Password field.
  // The last command then repeats all three aimed at another node, so masking only the password
  // arguments and that field would not be enough.
  Run({"login-web romeo s3cret-pass 246810", "login romeo s3cret-pass",
       "type Password typed-secret", "press BtnSettings",
       "type VersionLabel \"s3cret-pass 246810 typed-secret\""});
  const std::vector<Json> done = All("done");
  ASSERT_EQ(done.size(), 5U);
  EXPECT_EQ(done[0]["error"],
            "the web login ended: Please check internet connection or contact Administrator if "
            "issue persists.");
  std::size_t seen = 0;
  // The loop has no step expression: the body moves seq on, and the loop ends when Find returns
  // nothing.
  for (std::uint64_t seq = 0; auto e = events_.Find(seq, [](const Json&) { return true; });) {
    seq = (*e)["seq"].get<std::uint64_t>();
    const std::string text = e->dump();
    for (const char* secret : {"s3cret-pass", "246810", "typed-secret"}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    ++seen;
  }
  // Proves that the search looked at more than the five "done" events and did not pass by reading
  // an empty stream.
  EXPECT_GT(seen, 5U);
}

TEST_F(HeadlessClientTest, SnapshotReportsTheProfileAndTheGardenRecords) {
  Run({"snapshot"});
  const std::vector<Json> snapshots = All("snapshot");
  ASSERT_EQ(snapshots.size(), 1U);
  // Taken before any login or connection, so the records must be present with their starting
  // values: user number 0, no connection, an array of items and 160 characters of tile text.
  const Json& s = snapshots[0];
  EXPECT_EQ(s["profile"]["userInfo"]["dwUserSN"], 0);
  EXPECT_EQ(s["garden"]["isConnected"], false);
  EXPECT_TRUE(s["garden"]["myItem"].is_array());
  EXPECT_EQ(s["garden"]["bySecretTiles"].get<std::string>().size(), 160U);
  EXPECT_EQ(s["screen"]["loginScreenShown"], true);
  EXPECT_TRUE(s["localTime"]["secondsOfDay"].is_number());
}

TEST_F(HeadlessClientTest, QuitEndsBeforeTheCommandsAfterIt) {
  // Both commands are queued before the first frame. Run stops ticking once quit is requested, so
  // a snapshot event could come only from the frame that handled the quit itself.
  Run({"quit", "snapshot"});
  EXPECT_TRUE(client_->quitRequested());
  EXPECT_TRUE(All("snapshot").empty());
}

}  // namespace
}  // namespace bloomlet::cli
