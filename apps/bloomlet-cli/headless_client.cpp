/*
 * Runs command lines one at a time against a ClientScene and reports the results as events. Submit
 * queues a line, and Tick starts the next queued command when none is running, advances it, lets
 * the scene run one frame and then looks at the message box. A command is a Task made of steps.
 * RunTask repeats a pending step once per Tick until it is done, fails or times out, and Finish
 * turns the outcome into a "done" event. The constructor hooks handlers into the scene's signals,
 * so other events appear while the scene works, those for garden messages partly on its receive
 * thread. The message box state in box_ is shared by the signal handler, the per-frame check and
 * the timeout texts.
 */
#include "apps/bloomlet-cli/headless_client.h"

#include <utility>

#include "access/dz_server_info.h"
#include "access/pin_manager.h"
#include "apps/bloomlet-cli/garden_message_decoder.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "garden_protocol/garden_server_manager.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"
#include "ui/message_box_manager.h"

namespace bloomlet::cli {

// Builds the scene first, because the signals subscribed to below belong to it. The handlers
// capture `this`, so the object must stay at one address while the scene lives, which fits its
// deleted copy operations.
HeadlessClient::HeadlessClient(HeadlessClientOptions options, EventStream& events,
                               Redactor& redactor)
    : events_(events), redactor_(redactor) {
  scene::ClientSceneOptions sceneOptions;
  sceneOptions.settingsFolder = options.dataDirectory;
  // Copied rather than moved: the "ready" event at the end of the constructor still reads
  // gardenWeb and publisherApi from options.config.
  sceneOptions.config = options.config;
  // The client of a phone: losing and regaining the focus leaves and re-enters the garden.
  sceneOptions.platform = engine::Platform::Android;
  client_ = std::make_unique<scene::ClientScene>(std::move(sceneOptions));

  // Covers messages that go through the box's own signal. A screen that changes the box without it
  // is noticed by ObserveMessageBox after the frame.
  client_->messageBox().OnShown.Add(
      [this](const ui::ShownMessage& message) { OnMessageShown(message); });
  // Every call is passed on as garden_screen. LoadGarden adds a second event, so a script sees
  // garden_screen with call "LoadGarden" first and garden_loaded with the user name after it.
  client_->gardenScreen().OnCall.Add([this](const std::string& call) {
    events_.Emit("garden_screen", {{"call", call}});
    if (call == "LoadGarden") {
      std::string user;
      {
        // The lock lasts just for the copy of the name. The inner block ends before Emit, so the
        // profile is not held while the event is written.
        const auto lock = client_->profile().Lock();
        user = client_->profile().userInfo.szUserName;
      }
      events_.Emit("garden_loaded", {{"user", user}});
    }
  });
  ObserveGardenMessages();
  ObserveRewards();
  ObserveMixing();
  ObserveMarkets();
  // Sent after the observers are attached, so a script that waits for "ready" before it acts
  // misses none of the events its commands cause.
  events_.Emit("ready", {{"data_dir", options.dataDirectory.string()},
                         {"settings_file", client_->settingsFile().string()},
                         {"config", options.configSource},
                         {"garden_web", options.config.gardenWeb},
                         {"publisher_api", options.config.publisherApi}});
}

// The explicit reset matters because members are destroyed in reverse order of declaration: box_,
// messagesWithConfirm_ and the queue come after client_ in the class and would be gone before the
// scene. A handler called while the scene shuts down would then write to destroyed members.
HeadlessClient::~HeadlessClient() {
  // The scene's sessions (and with them the garden events) end first.
  client_.reset();
}

void HeadlessClient::ObserveGardenMessages() {
  // The event stream takes events from any thread: a request is reported on
  // the main thread before it leaves, a message on the receive thread before
  // the client handles it, so each answer comes after its request.
  garden::GardenServerManager& garden = client_->garden();
  garden.OnMessageSent.Add([this](const Bytes& message) {
    events_.Emit("garden_send", DescribeGardenMessage(GardenDirection::Sent, message));
  });
  // The signal hands over a span, a view of bytes owned elsewhere, while DescribeGardenMessage
  // takes Bytes, so the handler builds a copy of its own for the call.
  garden.OnMessageReceived.Add([this](std::span<const Byte> message) {
    events_.Emit("garden_receive", DescribeGardenMessage(GardenDirection::Received,
                                                         Bytes(message.begin(), message.end())));
  });
}

// Nothing is parsed here; a malformed line is reported when its turn comes in StartNext. The queue
// has no lock, so Submit and Tick must be called from the same thread.
void HeadlessClient::Submit(std::string line) {
  queue_.push_back(std::move(line));
}

// The order counts. A command acts before the scene's frame, so what it pressed or typed is
// handled in the same Tick, and the message box is compared afterwards, when the frame has had its
// effect. At most one task ends per Tick: when RunTask finishes one, the next queued line starts
// in the following Tick.
void HeadlessClient::Tick(double deltaSeconds) {
  if (!task_) {
    StartNext();
  }
  if (task_) {
    RunTask();
  }
  client_->Frame(deltaSeconds);
  CollectSecrets();
  ObserveMessageBox();
}

// Takes lines off the queue until one yields a task. Lines that yield none use up no frame, so
// three bad lines followed by a good one are all handled in a single call. Once quit_ is set no
// further line starts, and what is left stays in the queue.
void HeadlessClient::StartNext() {
  while (!task_ && !queue_.empty() && !quit_) {
    const std::string line = std::move(queue_.front());
    queue_.pop_front();
    std::string error;
    const std::optional<CommandLine> command = ParseCommandLine(line, &error);
    if (!command) {
      // No command and no error text means there was nothing to run, so the line is dropped
      // without a "done" event and without counting as a failure. A real parse error counts, with
      // an empty command name because none was recognized.
      if (!error.empty()) {
        ++failed_;
        events_.Emit("done", {{"command", ""}, {"ok", false}, {"error", error}});
      }
      continue;
    }
    // A line that parses can still be refused here. It then gets its "done" event straight away,
    // with the command's name, and the loop goes on to the next line.
    std::optional<Task> task = MakeTask(*command, &error);
    if (!task) {
      ++failed_;
      events_.Emit("done", {{"command", command->name}, {"ok", false}, {"error", error}});
      continue;
    }
    // Passive commands leave the wait-for window alone. Example: the last event has seq 41 when
    // "press X" starts, so waitBase_ becomes 41 and matched_ is emptied. Two wait-fors after it
    // both look at events after 41, and the second skips the one the first matched. This must run
    // before the task starts, or its own first events would fall outside the window.
    if (!task->passive) {
      waitBase_ = events_.lastSeq();
      matched_.clear();
    }
    task_ = std::move(task);
    step_ = 0;
    // A step that failed or timed out leaves this flag true, since RunTask returns before clearing
    // it. Without the reset the new task's first step would inherit the old start time and could
    // time out at once.
    stepRunning_ = false;
  }
}

// Runs as many steps as complete without waiting, all within one Tick; a step that must give the
// scene a frame has to return Pending. After a pending step, the next Tick calls the same step's
// run() again, so run() has to bear being called repeatedly.
void HeadlessClient::RunTask() {
  while (task_ && step_ < task_->steps.size()) {
    Step& step = task_->steps[step_];
    // Read before run(), so the time a step spends inside its own call counts only from the next
    // Tick on.
    const auto now = std::chrono::steady_clock::now();
    if (!stepRunning_) {
      stepRunning_ = true;
      stepStarted_ = now;
    }
    // The step runs before its time limit is checked, so one that completes in the very Tick where
    // the limit is reached still succeeds.
    StepResult result = step.run();
    if (result.state == StepResult::State::Pending) {
      const double waited = std::chrono::duration<double>(now - stepStarted_).count();
      // A limit of zero or less means waiting without end. With a limit of 30, a step that has
      // waited 29.9 seconds returns here and is tried again next Tick; at 30.0 it falls through
      // and fails.
      if (step.timeoutSeconds <= 0 || waited < step.timeoutSeconds) {
        return;
      }
      std::string error = "timed out waiting for " + step.what;
      // A message on screen is often the reason a wait came to nothing, so its text is added to
      // the error, as in: timed out waiting for the panel (message box: "...").
      if (const std::string shown = ShownMessageText(); !shown.empty()) {
        error += " (message box: \"" + shown + "\")";
      }
      result = StepResult::Failed(error);
    }
    if (result.state == StepResult::State::Failed) {
      Finish(false, result.error);
      // Finish has destroyed the task, and `step` refers into it, so nothing below may run.
      return;
    }
    ++step_;
    // Makes the next step take its own start time, so each limit counts from the first run of its
    // step and not from the start of the command.
    stepRunning_ = false;
  }
  // Reached when the last step is done, and also at once for a task without steps, which succeeds
  // with whatever its result already holds.
  if (task_) {
    Finish(true, {});
  }
}

// Needs a task in task_, because the command name and the result fields come from it. A failure
// raises the count behind failedCommands().
void HeadlessClient::Finish(bool ok, const std::string& error) {
  Json fields = Json::object();
  fields["command"] = task_->command;
  fields["ok"] = ok;
  if (!ok) {
    ++failed_;
    fields["error"] = error;
  }
  // The task's own fields are added after a failure too, so what it had gathered so far is still
  // reported. They are written last, so a field named like one set above would replace it.
  for (auto& [key, value] : task_->result.items()) {
    fields[key] = std::move(value);
  }
  // Cleared before the event goes out, so idle() already reflects the end of the command when
  // "done" is emitted. The fields were copied or moved out beforehand.
  task_.reset();
  events_.Emit("done", std::move(fields));
}

// Reports the message as it is shown, even when it has the same text as the one before.
void HeadlessClient::OnMessageShown(const ui::ShownMessage& message) {
  if (message.confirm) {
    ++messagesWithConfirm_;
  }
  // Recording the message here keeps ObserveMessageBox from reporting it a second time: after the
  // frame the box matches box_ and no event follows.
  box_ = BoxState{true, message.text, message.confirm};
  events_.Emit("message_box", {{"text", message.text},
                               {"confirm", message.confirm},
                               {"error", message.error},
                               {"source", "client"}});
}

// Compares the box with what was last reported and emits the difference. A new text in an open box
// gives another message_box with no message_closed between them, and changes that cancel out
// within one frame give no event.
void HeadlessClient::ObserveMessageBox() {
  const ui::MessageBoxManager& box = client_->messageBox();
  BoxState now;
  now.shown = box.isShown();
  // Text and button are read only while the box is shown. A hidden box therefore equals a default
  // BoxState whatever text it still holds, and a box that stays closed causes no events.
  if (now.shown) {
    now.text = box.message();
    now.confirm = box.btnConfirm && box.btnConfirm->activeSelf();
  }
  if (now == box_) {
    return;
  }
  if (!now.shown) {
    // The text comes from box_, the last reported state, because `now` holds none for a closed
    // box.
    events_.Emit("message_closed", {{"text", box_.text}});
  } else {
    // Shown by a screen that reaches the box directly.
    if (now.confirm) {
      ++messagesWithConfirm_;
    }
    events_.Emit(
        "message_box",
        {{"text", now.text}, {"confirm", now.confirm}, {"error", false}, {"source", "screen"}});
  }
  box_ = now;
}

void HeadlessClient::CollectSecrets() {
  engine::StoredSettings& settings = client_->scene().settings();
  redactor_.Add(settings.GetString("session_key"));
  redactor_.Add(client_->pinManager().sessionKey);
  std::uint32_t ccu = 0;
  {
    // Held just while the number is copied; the block ends before the redactor is called.
    const auto lock = client_->profile().Lock();
    ccu = client_->profile().userInfo.dwUserCCU;
  }
  redactor_.AddNumber(ccu);
}

// Answers from box_ and not from the box itself, so a change made directly by a screen is seen
// once ObserveMessageBox has run for that frame.
std::string HeadlessClient::ShownMessageText() const {
  return box_.shown ? box_.text : std::string();
}

}  // namespace bloomlet::cli
