#pragma once

// The client as bloomlet-cli runs it: one ClientScene on real sockets and
// real HTTPS, driven by command lines, reporting as events. Commands run one
// after another; each ends with a "done" event. See HelpText() for the
// commands and events.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "access/client_config.h"
#include "apps/bloomlet-cli/command_line.h"
#include "apps/bloomlet-cli/event_stream.h"
#include "apps/bloomlet-cli/redactor.h"
#include "apps/bloomlet-cli/task.h"
#include "economy/market_types.h"
#include "field/action_state.h"
#include "ui/message_box_manager.h"

namespace bloomlet::scene {
class ClientScene;
}

namespace bloomlet::cli {

struct HeadlessClientOptions {
  std::filesystem::path dataDirectory;
  access::ClientConfig config;
  // Where the configuration came from, for the "ready" event.
  std::string configSource;
};

class HeadlessClient {
 public:
  static constexpr double kDefaultWaitForSeconds = 30;
  static constexpr double kUiTimeoutSeconds = 30;

  HeadlessClient(HeadlessClientOptions options, EventStream& events, Redactor& redactor);
  ~HeadlessClient();
  HeadlessClient(const HeadlessClient&) = delete;
  HeadlessClient& operator=(const HeadlessClient&) = delete;

  // Queues one command line.
  void Submit(std::string line);
  // One frame: the command in progress goes on (or the next starts), then
  // the scene runs a frame of `deltaSeconds`.
  void Tick(double deltaSeconds);

  // No command running and none queued.
  bool idle() const { return !task_ && queue_.empty(); }
  bool quitRequested() const { return quit_; }
  int failedCommands() const { return failed_; }
  scene::ClientScene& client() { return *client_; }
  // Writes what the window shows as a PNG file (set with --render); false
  // with `error` set when it cannot.
  using Screenshotter = std::function<bool(const std::string& file, std::string* error)>;
  void SetScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }

 private:
  // Commands (commands.cpp).
  std::optional<Task> MakeTask(const CommandLine& command, std::string* error);
  std::optional<Task> MakeCommandTask(const CommandLine& command, std::string* error);
  Task LoginWeb(const std::string& user, const std::string& password, const std::string& pin);
  Task Login(const std::string& user, const std::string& password);
  Task Press(const std::string& path);
  Task Type(const std::string& path, const std::string& text);
  Task Wait(double seconds);
  std::optional<Task> WaitFor(const std::vector<std::string>& args, std::string* error);
  Task Snapshot();
  Task Read(const std::string& path);
  Task Tree(const std::string& path);
  Task WebPage();
  Task Screenshot(const std::string& file);
  Task WebSubmit(const std::vector<std::string>& assignments);
  Task Logout();
  Task Help();
  Task Quit();
  // Garden commands (garden_commands.cpp); none when `command` is not one.
  std::optional<Task> MakeGardenTask(const CommandLine& command, std::string* error);
  std::optional<Task> MakeDropTask(const CommandLine& command, std::string* error);
  std::optional<Task> MakeEconomyTask(const CommandLine& command, std::string* error);
  // Secret garden commands (secret_commands.cpp).
  std::optional<Task> MakeSecretTask(const CommandLine& command, std::string* error);
  void ObserveRewards();
  // Cauldron commands (mix_commands.cpp).
  std::optional<Task> MakeMixTask(const CommandLine& command, std::string* error);
  void ObserveMixing();
  // Market commands (market_commands.cpp).
  std::optional<Task> MakeMarketTask(const CommandLine& command, std::string* error);
  void ObserveMarkets();
  Task MarketList(bool shop, economy::MarketTab tab);
  Step MarketRowsStep();
  Task Buy(std::uint32_t sn, const std::string& option);
  Task PickTool(const std::string& toolName, field::ActionState state, std::uint32_t sn);
  StepResult ChooseOwnGood(field::ActionState state, std::uint32_t sn);
  Task TouchTile(const std::string& how, int x, int y);
  Task OneTouch(field::ActionState care, bool on);
  Task PressStepTask(const std::string& command, const std::string& path);
  Task Focus(bool hasFocus);
  Task Field();

  // Steps shared by the commands.
  Step PressStep(const std::string& path);
  Step NextFrameStep();
  Step WaitShownStep(const std::string& path, const std::string& what);

  void StartNext();
  void RunTask();
  void Finish(bool ok, const std::string& error);
  void OnMessageShown(const ui::ShownMessage& message);
  void ObserveMessageBox();
  void CollectSecrets();
  // Reports the garden traffic as garden_send and garden_receive events.
  void ObserveGardenMessages();
  // The text of the message box while it shows one; empty otherwise.
  std::string ShownMessageText() const;

  EventStream& events_;
  Redactor& redactor_;
  std::unique_ptr<scene::ClientScene> client_;

  std::deque<std::string> queue_;
  std::optional<Task> task_;
  std::size_t step_ = 0;
  std::chrono::steady_clock::time_point stepStarted_;
  bool stepRunning_ = false;
  // A wait-for looks at the events after the start of the last command
  // that acts (waitBase_), skipping those an earlier wait-for matched.
  std::uint64_t waitBase_ = 0;
  std::set<std::uint64_t> matched_;
  bool quit_ = false;
  int failed_ = 0;
  // A finger rests on the field (after "pick", until "drop").
  bool fingerDown_ = false;
  Screenshotter screenshotter_;

  // The message box as last reported.
  struct BoxState {
    bool shown = false;
    std::string text;
    bool confirm = false;
    bool operator==(const BoxState&) const = default;
  };
  BoxState box_;
  // Messages with a confirm button shown so far; a step that waits on the
  // screen notes it when it starts and stops when one more came.
  int messagesWithConfirm_ = 0;
};

// The text of --help, which also names every command and event.
std::string HelpText();

}  // namespace bloomlet::cli
