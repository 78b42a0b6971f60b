#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

// Text after the last newline is left out. Json::parse throws on a line that is not JSON, so stray
// output fails the test.
std::vector<Json> Events(const std::string& output) {
  std::vector<Json> events;
  std::size_t start = 0;
  for (std::size_t end = output.find('\n'); end != std::string::npos;
       end = output.find('\n', start)) {
    events.push_back(Json::parse(output.substr(start, end - start)));
    start = end + 1;
  }
  return events;
}

// Runs to the end of its output (at most 30 s) and returns the exit status.
int RunToEnd(ChildProcess& child) {
  const auto deadline = std::chrono::steady_clock::now() + seconds(30);
  while (child.ReadLine(deadline)) {
  }
  // -1 stands for no exit status within 10 more seconds; it equals none of the statuses the tests
  // expect.
  return child.Wait(seconds(10)).value_or(-1);
}

TEST(CliProcess, HelpNamesEveryCommandAndEvent) {
  ChildProcess cli({BLOOMLET_CLI_BINARY, "--help"});
  EXPECT_EQ(RunToEnd(cli), 0);
  for (const char* word :
       {"login-web <user> <password> <pin>", "login <user> <password>", "press <node path>",
        "type <node path> <text>", "wait <seconds>", "wait-for <kind>", "snapshot", "quit",
        "--config", "--data-dir", "garden_send", "garden_receive", "message_box", "log"}) {
    EXPECT_NE(cli.output().find(word), std::string::npos) << word;
  }
}

TEST(CliProcess, BadOptionsAndConfigurationStopBeforeAnything) {
  TempFolder folder("bloomlet-cliproc");
  const std::string bad = (folder.path() / "bad.json").string();
  // The object is not closed, so this file opens but does not parse, while missing.json cannot be
  // opened at all.
  std::ofstream(bad) << "{\"garden_web\": 3";
  const std::vector<std::vector<std::string>> cases = {
      {BLOOMLET_CLI_BINARY, "--frobnicate"},
      {BLOOMLET_CLI_BINARY, "--config", (folder.path() / "missing.json").string()},
      {BLOOMLET_CLI_BINARY, "--config", bad},
      {BLOOMLET_CLI_BINARY, (folder.path() / "no-script.txt").string()},
  };
  for (const auto& argv : cases) {
    const std::string errors = (folder.path() / "stderr.txt").string();
    // Removed between cases, so that text left by one cannot satisfy the check of the next.
    std::filesystem::remove(errors);
    ChildProcess cli(argv, errors);
    EXPECT_EQ(RunToEnd(cli), 2) << argv.back();
    EXPECT_EQ(cli.output(), "") << argv.back();
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("bloomlet-cli: ", 0), 0U) << text;
  }
}

TEST(CliProcess, AScriptRunsToItsEndAndAFailedCommandSetsTheStatus) {
  TempFolder folder("bloomlet-cliproc");
  const std::string script = (folder.path() / "script.txt").string();
  std::ofstream(script) << "# a comment\nbogus\n\nsnapshot\npress BtnSettings";
  const std::filesystem::path data = folder.path() / "data";
  ChildProcess cli({BLOOMLET_CLI_BINARY, "--data-dir", data.string(), script});
  EXPECT_EQ(RunToEnd(cli), 1);
  const std::vector<Json> events = Events(cli.output());
  std::vector<Json> commands;  // what the commands answered, in order
  for (const Json& e : events) {
    // The settings panel closes the garden menu and the care action; the
    // screens of later issues it would switch off are absent (logged).
    if (e["event"] != "garden_screen" && e["event"] != "log") {
      commands.push_back(e);
    }
  }
  std::vector<std::string> kinds;
  for (const Json& e : commands) {
    kinds.push_back(e["event"]);
  }
  ASSERT_EQ(kinds, (std::vector<std::string>{"ready", "done", "snapshot", "done", "done", "exit"}));
  EXPECT_EQ(commands[1]["ok"], false);
  EXPECT_EQ(commands[4]["command"], "press");
  EXPECT_EQ(commands[4]["ok"], true);
  EXPECT_EQ(commands[5]["failed"], 1);
  // A named data folder stays, private.
  EXPECT_EQ(std::filesystem::status(data).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST(CliProcess, StandardInputDrivesItAndATemporaryDataFolderGoesAtTheEnd) {
  ChildProcess cli({BLOOMLET_CLI_BINARY});
  const auto deadline = std::chrono::steady_clock::now() + seconds(30);
  const std::optional<std::string> first = cli.ReadLine(deadline);
  ASSERT_TRUE(first);
  const Json ready = Json::parse(*first);
  ASSERT_EQ(ready["event"], "ready");
  const std::filesystem::path data = ready["data_dir"].get<std::string>();
  EXPECT_TRUE(std::filesystem::is_directory(data));

  ASSERT_TRUE(cli.WriteLine("press BtnSettings"));
  Json done;
  // The press may cause other events before its own done, so lines are read until that one, all
  // within the one deadline.
  while (done.is_null() || done["event"] != "done") {
    const std::optional<std::string> line = cli.ReadLine(deadline);
    ASSERT_TRUE(line);
    done = Json::parse(*line);
  }
  EXPECT_EQ(done["command"], "press");
  ASSERT_TRUE(cli.WriteLine("quit"));
  // Sent after quit, so it must leave no trace in the output, neither as an event nor as a command
  // name.
  ASSERT_TRUE(cli.WriteLine("snapshot"));
  EXPECT_EQ(RunToEnd(cli), 0);
  EXPECT_EQ(cli.output().find("\"snapshot\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(CliProcess, TerminationStopsACommandAndEndsCleanly) {
  ChildProcess cli({BLOOMLET_CLI_BINARY});
  const auto deadline = std::chrono::steady_clock::now() + seconds(30);
  // Reading the first line lets the process start up before the signal: by default SIGTERM ends a
  // process with no chance to write an exit event.
  ASSERT_TRUE(cli.ReadLine(deadline));
  // The wait is far longer than the 30 s RunToEnd reads for, so the 10 s bound below holds only if
  // the signal cuts it short.
  ASSERT_TRUE(cli.WriteLine("wait 600"));
  cli.Signal(SIGTERM);
  const auto start = std::chrono::steady_clock::now();
  const int status = RunToEnd(cli);
  EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(10));
  EXPECT_EQ(status, 0);
  const std::vector<Json> events = Events(cli.output());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["event"], "exit");
  EXPECT_EQ(events.back()["interrupted"], true);
}

}  // namespace
}  // namespace bloomlet::testing
