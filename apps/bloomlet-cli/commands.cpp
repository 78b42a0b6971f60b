// The commands of the headless client, each a list of steps.

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "access/dz_server_info.h"
#include "access/login_web_manager.h"
#include "apps/bloomlet-cli/headless_client.h"
#include "apps/bloomlet-cli/snapshot.h"
#include "apps/bloomlet-cli/web_login_form.h"
#include "engine/button.h"
#include "engine/html_form.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/web_view.h"
#include "engine/widget_driver.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"

namespace bloomlet::cli {
namespace {

// Takes the whole text or nothing: strtod has to stop exactly at the end of the string, so "5s"
// and the empty text fail while "1e1" gives 10. "inf" and "nan" do parse, so they are refused
// separately, as are negative values.
std::optional<double> ParseSeconds(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) {
    return std::nullopt;
  }
  return value;
}

// LoginWeb turns each character of the PIN into the name of a key node, so anything but the digits
// 0 to 9 would lead to a node that is not a digit key.
bool IsPin(const std::string& pin) {
  if (pin.size() != 6) {
    return false;
  }
  for (const char c : pin) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

std::string Usage(const std::string& name, const std::string& args) {
  return "usage: " + name + " " + args;
}

// Text value of an event field, for wait-for filters.
std::string FieldText(const Json& value) {
  // A string is compared without its JSON quotes and any other value in its JSON form, so the
  // filter count=3 matches both the number 3 and the string "3", and ok=true matches the boolean.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

Json NodeEntry(const engine::Node& node) {
  Json entry = Json::object();
  entry["path"] = node.Path();
  entry["shown"] = node.activeInHierarchy();
  Json widgets = Json::array();
  if (const auto* button = node.GetComponent<engine::Button>()) {
    widgets.push_back(button->IsInteractable() ? "button" : "button (not interactable)");
  }
  if (const auto* field = node.GetComponent<engine::InputField>()) {
    widgets.push_back("input");
    // The contents of password and PIN fields stay out of the entry, because read and tree emit it
    // as an event. Such a node is still listed as an input, without its contents being taken from
    // the field.
    const bool secret = field->contentType() == engine::InputField::ContentType::Password ||
                        field->contentType() == engine::InputField::ContentType::Pin;
    if (!secret) {
      entry["text"] = field->text();
    }
  }
  if (const auto* toggle = node.GetComponent<engine::Toggle>()) {
    widgets.push_back(toggle->isOn() ? "toggle (on)" : "toggle (off)");
  }
  if (const auto* text = node.GetComponent<engine::Text>()) {
    widgets.push_back("text");
    entry["text"] = text->text();
  }
  if (node.GetComponent<engine::Image>() != nullptr) {
    widgets.push_back("image");
  }
  // A node with none of these components has no "widgets" key at all, rather than an empty list.
  if (!widgets.empty()) {
    entry["widgets"] = std::move(widgets);
  }
  return entry;
}

// Appends the node and then its descendants, depth first, to one flat array. The nesting is not
// kept, so a reader has to rebuild it from each entry's path.
void CollectTree(const engine::Node& node, Json& out) {
  out.push_back(NodeEntry(node));
  for (const engine::Node* child : node.children()) {
    CollectTree(*child, out);
  }
}

// Null has two causes: the scene has no login manager, or the manager has no page open. The steps
// call this afresh each time they run instead of keeping the pointer, since the page can close
// between two runs.
engine::WebView* LoginPage(engine::Scene& scene) {
  auto* web = access::LoginWebManager::Instance(scene);
  return web != nullptr ? web->webView() : nullptr;
}

}  // namespace

std::optional<Task> HeadlessClient::MakeTask(const CommandLine& command, std::string* error) {
  std::optional<Task> task = MakeCommandTask(command, error);
  if (task) {
    static const std::set<std::string> kPassive = {
        "wait", "wait-for", "snapshot", "read", "tree", "web-page", "screenshot", "help", "field"};
    task->passive = kPassive.count(task->command) > 0;
  }
  return task;
}

std::optional<Task> HeadlessClient::MakeCommandTask(const CommandLine& command,
                                                    std::string* error) {
  const std::string& name = command.name;
  const std::vector<std::string>& a = command.args;
  const auto arity = [&](std::size_t count, const std::string& args) {
    if (a.size() != count) {
      *error = Usage(name, args);
      return false;
    }
    return true;
  };
  if (name == "login-web") {
    if (a.size() == 3) {
      // Known before anything could print them.
      redactor_.Add(a[1]);
      redactor_.Add(a[2]);
    }
    if (!arity(3, "<user> <password> <pin>")) {
      return std::nullopt;
    }
    if (!IsPin(a[2])) {
      *error = "the PIN must be six digits";
      return std::nullopt;
    }
    return LoginWeb(a[0], a[1], a[2]);
  }
  if (name == "login") {
    if (a.size() == 2) {
      redactor_.Add(a[1]);
    }
    if (!arity(2, "<user> <password>")) {
      return std::nullopt;
    }
    return Login(a[0], a[1]);
  }
  if (name == "press") {
    return arity(1, "<node path>") ? std::optional<Task>(Press(a[0])) : std::nullopt;
  }
  if (name == "type") {
    if (a.empty()) {
      *error = Usage(name, "<node path> <text>");
      return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < a.size(); ++i) {
      text += (i > 1 ? " " : "") + a[i];
    }
    return Type(a[0], text);
  }
  if (name == "wait") {
    if (!arity(1, "<seconds>")) {
      return std::nullopt;
    }
    const std::optional<double> seconds = ParseSeconds(a[0]);
    if (!seconds) {
      *error = "not a number of seconds: " + a[0];
      return std::nullopt;
    }
    return Wait(*seconds);
  }
  if (name == "wait-for") {
    return WaitFor(a, error);
  }
  if (name == "snapshot") {
    return arity(0, "") ? std::optional<Task>(Snapshot()) : std::nullopt;
  }
  if (name == "read") {
    return arity(1, "<node path>") ? std::optional<Task>(Read(a[0])) : std::nullopt;
  }
  if (name == "tree") {
    if (a.size() > 1) {
      *error = Usage(name, "[node path]");
      return std::nullopt;
    }
    return Tree(a.empty() ? std::string() : a[0]);
  }
  if (name == "web-page") {
    return arity(0, "") ? std::optional<Task>(WebPage()) : std::nullopt;
  }
  if (name == "screenshot") {
    return arity(1, "<file.png>") ? std::optional<Task>(Screenshot(a[0])) : std::nullopt;
  }
  if (name == "web-submit") {
    return WebSubmit(a);
  }
  if (name == "logout") {
    return arity(0, "") ? std::optional<Task>(Logout()) : std::nullopt;
  }
  if (name == "help") {
    return Help();
  }
  if (name == "quit" || name == "exit") {
    return Quit();
  }
  if (std::optional<Task> garden = MakeGardenTask(command, error); garden || !error->empty()) {
    return garden;
  }
  if (std::optional<Task> secret = MakeSecretTask(command, error); secret || !error->empty()) {
    return secret;
  }
  if (std::optional<Task> mix = MakeMixTask(command, error); mix || !error->empty()) {
    return mix;
  }
  if (std::optional<Task> drop = MakeDropTask(command, error); drop || !error->empty()) {
    return drop;
  }
  if (std::optional<Task> economy = MakeEconomyTask(command, error); economy || !error->empty()) {
    return economy;
  }
  if (std::optional<Task> market = MakeMarketTask(command, error); market || !error->empty()) {
    return market;
  }
  *error = "unknown command \"" + name + "\" (see help)";
  return std::nullopt;
}

// The path is copied into the step and looked up when it runs, so the node may appear after the
// task was built. A node with a button component goes through PressButton. Everything else goes
// through Tap, including a path that finds nothing, so that the driver's own error text becomes
// the reason for the failure.
Step HeadlessClient::PressStep(const std::string& path) {
  return Step{"", 0, [this, path] {
                engine::Scene& scene = client_->scene();
                const engine::Node* node = scene.Find(path);
                const bool isButton =
                    node != nullptr && node->GetComponent<engine::Button>() != nullptr;
                const engine::DriveResult result =
                    isButton ? engine::PressButton(scene, path) : engine::Tap(scene, path);
                return result ? StepResult::Done() : StepResult::Failed(result.error);
              }};
}

// Reports pending on its first run and done on the next, which gives the client a turn between two
// actions. The flag is shared by copies of the step, and it is not reset, so each use needs a step
// from a new call.
Step HeadlessClient::NextFrameStep() {
  auto waited = std::make_shared<bool>(false);
  return Step{"", 0, [waited] {
                if (*waited) {
                  return StepResult::Done();
                }
                *waited = true;
                return StepResult::Pending();
              }};
}

// Polls until the node is shown. The text in what names the thing awaited, and the step is limited
// to kUiTimeoutSeconds.
Step HeadlessClient::WaitShownStep(const std::string& path, const std::string& what) {
  return Step{what, kUiTimeoutSeconds, [this, path] {
                return engine::IsShown(client_->scene(), path) ? StepResult::Done()
                                                               : StepResult::Pending();
              }};
}

Task HeadlessClient::Press(const std::string& path) {
  Task task{"press", {PressStep(path)}, Json::object()};
  task.result["path"] = path;
  return task;
}

Task HeadlessClient::Type(const std::string& path, const std::string& text) {
  Task task{"type", {}, Json::object()};
  task.result["path"] = path;
  task.steps.push_back(
      Step{"", 0, [this, path, text] {
             engine::Scene& scene = client_->scene();
             if (const engine::Node* node = scene.Find(path)) {
               if (const auto* field = node->GetComponent<engine::InputField>()) {
                 using Kind = engine::InputField::ContentType;
                 // Whether the text is a secret depends on the field's content type, which can be
                 // read just from the live node, so this is decided when the step runs. It has to
                 // come before TypeText, so that the redactor knows the text by the time typing
                 // has effects.
                 if (field->contentType() == Kind::Password || field->contentType() == Kind::Pin) {
                   redactor_.Add(text);
                 }
               }
             }
             const engine::DriveResult result = engine::TypeText(scene, path, text);
             return result ? StepResult::Done() : StepResult::Failed(result.error);
           }});
  return task;
}

// The time counts from the first run of the step, not from the building of the task. If a wait of
// 5 seconds is built at time 0 and first runs at 2, it ends at the first run at or after 7. A wait
// of 0 ends on its first run. The steady clock keeps changes of the system time out of it.
Task HeadlessClient::Wait(double seconds) {
  // Shared so that copies of the step keep one deadline; the inner optional is empty until the
  // first run, hence the double dereference below.
  auto until = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
  Task task{"wait", {}, Json::object()};
  task.result["seconds"] = seconds;
  task.steps.push_back(
      Step{"", 0, [until, seconds] {
             const auto now = std::chrono::steady_clock::now();
             if (!*until) {
               *until = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(seconds));
             }
             return now >= **until ? StepResult::Done() : StepResult::Pending();
           }});
  return task;
}

// Example: wait-for login ok=true 10 waits up to 10 seconds for a "login" event whose ok is true.
// The timeout has to be the last argument, so wait-for login 10 ok=true is an error. Without one,
// kDefaultWaitForSeconds applies.
std::optional<Task> HeadlessClient::WaitFor(const std::vector<std::string>& args,
                                            std::string* error) {
  if (args.empty()) {
    *error = Usage("wait-for", "<event kind> [field=value ...] [timeout seconds]");
    return std::nullopt;
  }
  const std::string kind = args[0];
  std::vector<std::pair<std::string, std::string>> filters;
  double timeout = kDefaultWaitForSeconds;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The first '=' splits the argument, so url=a=b means the field url with the value a=b. An '='
    // in first place leaves no field name and is refused below.
    const std::size_t equals = args[i].find('=');
    if (equals != std::string::npos && equals > 0) {
      filters.emplace_back(args[i].substr(0, equals), args[i].substr(equals + 1));
    } else if (const std::optional<double> seconds = ParseSeconds(args[i]);
               seconds && i + 1 == args.size()) {
      timeout = *seconds;
    } else {
      *error = "neither field=value nor a timeout: " + args[i];
      return std::nullopt;
    }
  }
  std::string what = "a \"" + kind + "\" event";
  for (const auto& [key, value] : filters) {
    what += " with " + key + "=" + value;
  }
  Task task{"wait-for", {}, Json::object()};
  task.result["kind"] = kind;
  // The step writes its result through task_, the member, because the local task has been returned
  // and is gone by the time the step runs. The filters are copied into the step for the same
  // reason.
  task.steps.push_back(
      Step{what, timeout, [this, kind, filters, task = &task_] {
             // The search starts from waitBase_ and passes over events whose seq is in matched_.
             // An event thus satisfies one wait, and two equal wait-for lines need two events. The
             // filters must all hold, and an event that lacks a named field does not match.
             const std::optional<Json> found = events_.Find(waitBase_, [&](const Json& event) {
               if (event.value("event", "") != kind ||
                   matched_.count(event.at("seq").get<std::uint64_t>()) > 0) {
                 return false;
               }
               for (const auto& [key, value] : filters) {
                 if (!event.contains(key) || FieldText(event.at(key)) != value) {
                   return false;
                 }
               }
               return true;
             });
             if (!found) {
               return StepResult::Pending();
             }
             const std::uint64_t seq = found->at("seq").get<std::uint64_t>();
             // Recorded as soon as the event is found, so that a later wait-for cannot take it
             // again.
             matched_.insert(seq);
             (*task)->result["matched"] = seq;
             return StepResult::Done();
           }});
  return task;
}

Task HeadlessClient::Snapshot() {
  Task task{"snapshot", {}, Json::object()};
  task.steps.push_back(
      Step{"", 0, [this] {
             const std::time_t now = std::time(nullptr);
             std::tm local{};
             localtime_r(&now, &local);
             Json fields = Json::object();
             fields["profile"] = ProfileSnapshot(client_->profile());
             fields["garden"] = GardenSnapshot(client_->garden());
             fields["screen"] = ScreenSnapshot(*client_);
             fields["reminders"] = RemindersSnapshot(client_->scene());
             fields["mixing"] = MixingSnapshot(client_->scene());
             fields["localTime"] = {
                 {"unix", static_cast<std::int64_t>(now)},
                 {"secondsOfDay", local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec}};
             events_.Emit("snapshot", std::move(fields));
             return StepResult::Done();
           }});
  return task;
}

// A missing node is an answer here, not a failure: the event then says exists is false and the
// step is done. This lets a script test for a node, where tree with an unknown path fails.
Task HeadlessClient::Read(const std::string& path) {
  Task task{"read", {}, Json::object()};
  task.result["path"] = path;
  task.steps.push_back(Step{"", 0, [this, path] {
                              const engine::Node* node = client_->scene().Find(path);
                              Json fields = Json::object();
                              fields["path"] = path;
                              fields["exists"] = node != nullptr;
                              if (node != nullptr) {
                                Json entry = NodeEntry(*node);
                                // The entry has a "path" of its own, which replaces the one asked
                                // for. For a node that was found, the event therefore gives the
                                // node's own path, while the task result keeps the path as typed.
                                for (auto& [key, value] : entry.items()) {
                                  fields[key] = std::move(value);
                                }
                              }
                              events_.Emit("read", std::move(fields));
                              return StepResult::Done();
                            }});
  return task;
}

Task HeadlessClient::Tree(const std::string& path) {
  Task task{"tree", {}, Json::object()};
  task.steps.push_back(Step{"", 0, [this, path] {
                              engine::Scene& scene = client_->scene();
                              Json nodes = Json::array();
                              // The root itself is not listed, just its children and everything
                              // below them.
                              if (path.empty()) {
                                for (const engine::Node* child : scene.Root().children()) {
                                  CollectTree(*child, nodes);
                                }
                              } else if (const engine::Node* node = scene.Find(path)) {
                                CollectTree(*node, nodes);
                              } else {
                                return StepResult::Failed("no node \"" + path + "\"");
                              }
                              events_.Emit("tree", {{"nodes", std::move(nodes)}});
                              return StepResult::Done();
                            }});
  return task;
}

Task HeadlessClient::WebPage() {
  Task task{"web-page", {}, Json::object()};
  task.steps.push_back(Step{"", 0, [this] {
                              Json fields = Json::object();
                              const engine::WebView* view = LoginPage(client_->scene());
                              // With no page open, this is the whole event; the other fields are
                              // added just for an open page, so a reader has to look at "open"
                              // first.
                              fields["open"] = view != nullptr;
                              if (view != nullptr) {
                                fields["url"] = view->url();
                                fields["status"] = view->statusCode();
                                fields["loading"] = view->IsLoading();
                                fields["visible"] = view->visible();
                                fields["text"] = view->visibleText();
                                Json forms = Json::array();
                                for (const engine::HtmlForm& form : view->forms()) {
                                  Json list = Json::array();
                                  for (const engine::HtmlFormField& f : form.fields) {
                                    Json field = {{"name", f.name}, {"type", f.type}};
                                    // A password field is listed by name and type but without its
                                    // value, since the event is output.
                                    if (f.type != "password") {
                                      field["value"] = f.value;
                                    }
                                    list.push_back(std::move(field));
                                  }
                                  forms.push_back({{"id", form.id},
                                                   {"name", form.name},
                                                   {"action", form.action},
                                                   {"method", form.method},
                                                   {"fields", std::move(list)}});
                                }
                                fields["forms"] = std::move(forms);
                              }
                              events_.Emit("web_page", std::move(fields));
                              return StepResult::Done();
                            }});
  return task;
}

// Fills in and submits a form of the open page. With no assignments the form goes out with the
// values the page gave it.
Task HeadlessClient::WebSubmit(const std::vector<std::string>& assignments) {
  Task task{"web-submit", {}, Json::object()};
  task.steps.push_back(Step{"", 0, [this, assignments] {
                              engine::WebView* view = LoginPage(client_->scene());
                              // A page that is still loading is treated like no page and gives the
                              // same message, so a script should wait for the load before it
                              // submits.
                              if (view == nullptr || view->IsLoading()) {
                                return StepResult::Failed("no login page is open");
                              }
                              // The form that looks like a sign-in is preferred; otherwise the
                              // first form on the page is taken.
                              const engine::HtmlForm* found = FindSignInForm(*view);
                              if (found == nullptr && !view->forms().empty()) {
                                found = &view->forms().front();
                              }
                              if (found == nullptr) {
                                return StepResult::Failed("the page has no form");
                              }
                              // Works on a copy, so a bad assignment part of the way through
                              // returns with the page's own form unchanged and nothing submitted.
                              engine::HtmlForm form = *found;
                              for (const std::string& assignment : assignments) {
                                const std::size_t equals = assignment.find('=');
                                if (equals == std::string::npos || equals == 0) {
                                  return StepResult::Failed("not field=value: " + assignment);
                                }
                                const std::string field = assignment.substr(0, equals);
                                const std::string value = assignment.substr(equals + 1);
                                // The type is looked up before the value is set, so that a
                                // password is known to the redactor ahead of its use.
                                const engine::HtmlFormField* target = form.Find(field);
                                if (target != nullptr && target->type == "password") {
                                  redactor_.Add(value);
                                }
                                if (!form.Set(field, value)) {
                                  return StepResult::Failed("the form has no field " + field);
                                }
                              }
                              view->Submit(form);
                              return StepResult::Done();
                            }});
  return task;
}

// Opens the web login, signs in on its page, waits for the PIN panel and enters the PIN. The steps
// share one State, because each runs on its own and later ones need the message count taken
// earlier. The task ends with the press of the confirm button, so it does not tell whether the
// login then succeeded.
Task HeadlessClient::LoginWeb(const std::string& user, const std::string& password,
                              const std::string& pin) {
  struct State {
    int confirmsAtStart = 0;
    bool submitted = false;
  };
  auto state = std::make_shared<State>();
  Task task{"login-web", {}, Json::object()};
  task.result["user"] = user;
  // The count is taken in a step, just before the button is pressed, so that messages from earlier
  // commands are not held against this login. With 2 at the start, a count of 3 means that a new
  // message has come.
  task.steps.push_back(Step{"", 0, [this, state] {
                              state->confirmsAtStart = messagesWithConfirm_;
                              return StepResult::Done();
                            }});
  task.steps.push_back(PressStep("BtnWebLogin"));
  // The login page, or the PIN panel at once for a stored quick login.
  task.steps.push_back(
      Step{"the web login page", kUiTimeoutSeconds, [this, state] {
             if (engine::IsShown(client_->scene(), "SecondPin")) {
               return StepResult::Done();
             }
             const engine::WebView* view = LoginPage(client_->scene());
             if (view != nullptr && !view->IsLoading() && FindSignInForm(*view) != nullptr) {
               return StepResult::Done();
             }
             if (view != nullptr && !view->IsLoading() && view->statusCode() == 0) {
               // No page arrived; the web login would wait for one forever.
               return StepResult::Failed("the login page did not load");
             }
             // A new message ends the wait just when no page is open; while a page is there, the
             // login is still going on and the message is ignored.
             if (view == nullptr && messagesWithConfirm_ > state->confirmsAtStart) {
               return StepResult::Failed("the web login ended: " + ShownMessageText());
             }
             return StepResult::Pending();
           }});
  // When the PIN panel is already up there is no page to fill in, so the user name and password go
  // unused.
  task.steps.push_back(Step{"", 0, [this, state, user, password] {
                              if (engine::IsShown(client_->scene(), "SecondPin")) {
                                return StepResult::Done();
                              }
                              std::string error;
                              engine::WebView* view = LoginPage(client_->scene());
                              // The page may have closed since the step before. In that case
                              // SubmitSignIn is not called, error stays empty, and the fixed text
                              // is used instead.
                              if (view == nullptr || !SubmitSignIn(*view, user, password, &error)) {
                                return StepResult::Failed(error.empty() ? "the login page closed"
                                                                        : error);
                              }
                              state->submitted = true;
                              // Counted anew, so that the next step reacts to messages that come
                              // after the sign-in and not to one shown while the page loaded.
                              state->confirmsAtStart = messagesWithConfirm_;
                              return StepResult::Done();
                            }});
  task.steps.push_back(
      Step{"the second PIN panel", kUiTimeoutSeconds, [this, state] {
             // Checked first, so a shown PIN panel counts as success even if the page is still
             // open or a message has come meanwhile.
             if (engine::IsShown(client_->scene(), "SecondPin")) {
               return StepResult::Done();
             }
             const engine::WebView* view = LoginPage(client_->scene());
             if (view != nullptr && !view->IsLoading() && FindSignInForm(*view) != nullptr) {
               // The page came back with its form: the sign-in was refused.
               std::string text = view->visibleText();
               return StepResult::Failed("the login page refused the sign-in: " + text);
             }
             if (view == nullptr && messagesWithConfirm_ > state->confirmsAtStart) {
               return StepResult::Failed("the web login ended: " + ShownMessageText());
             }
             return StepResult::Pending();
           }});
  // Each digit is a press of its own key, with a turn for the client before it, so a repeated
  // digit is two separate presses. The PIN 112233 gives 12 steps here, beginning with a pause and
  // Pin1.
  for (const char digit : pin) {
    task.steps.push_back(NextFrameStep());
    task.steps.push_back(PressStep(std::string("Pin") + digit));
  }
  task.steps.push_back(NextFrameStep());
  task.steps.push_back(PressStep("BtnPinConfirm"));
  return task;
}

// Signs in through the client's own panel: press the button, wait for the panel, type both fields,
// confirm. Like LoginWeb it ends with the press, so the outcome has to be awaited by a later
// command.
Task HeadlessClient::Login(const std::string& user, const std::string& password) {
  auto confirmsAtStart = std::make_shared<int>(0);
  Task task{"login", {}, Json::object()};
  task.result["user"] = user;
  task.steps.push_back(Step{"", 0, [this, confirmsAtStart] {
                              *confirmsAtStart = messagesWithConfirm_;
                              return StepResult::Done();
                            }});
  task.steps.push_back(PressStep("BtnLogin"));
  task.steps.push_back(
      Step{"the user name and password panel", kUiTimeoutSeconds, [this, confirmsAtStart] {
             // The panel is looked for before the messages, so once it is shown a new message no
             // longer stops the login at this step.
             if (engine::IsShown(client_->scene(), "LoginField")) {
               return StepResult::Done();
             }
             if (messagesWithConfirm_ > *confirmsAtStart) {
               return StepResult::Failed("the login stopped: " + ShownMessageText());
             }
             return StepResult::Pending();
           }});
  // Takes over just the steps of a Type task and drops its result. The steps hold their own copies
  // of path and text, so they outlive the temporary task. Password goes through the same step,
  // which registers the text when the field is a secret one.
  for (const Step& step : Type("Username", user).steps) {
    task.steps.push_back(step);
  }
  for (const Step& step : Type("Password", password).steps) {
    task.steps.push_back(step);
  }
  task.steps.push_back(NextFrameStep());
  task.steps.push_back(PressStep("BtnLoginConfirm"));
  return task;
}

// Each press that opens a panel is followed by a wait for it, because the next button belongs to
// that panel. The last press is not followed by a wait, so the task can end before the logout has
// finished.
Task HeadlessClient::Logout() {
  Task task{"logout", {}, Json::object()};
  task.steps.push_back(PressStep("BtnSettings"));
  task.steps.push_back(WaitShownStep("SettingsPanel", "the settings panel"));
  task.steps.push_back(PressStep("BtnLogout"));
  task.steps.push_back(WaitShownStep("ConfirmLogout", "the logout confirmation"));
  task.steps.push_back(PressStep("BtnConfirmLogout"));
  return task;
}

Task HeadlessClient::Help() {
  Task task{"help", {}, Json::object()};
  // The text goes out as an event, like other output, and not as the task's result.
  task.steps.push_back(Step{"", 0, [this] {
                              events_.Emit("help", {{"text", HelpText()}});
                              return StepResult::Done();
                            }});
  return task;
}

// Sets the flag when the step runs and not while the line is parsed, so reading a quit line does
// not by itself end the client.
Task HeadlessClient::Quit() {
  Task task{"quit", {}, Json::object()};
  task.steps.push_back(Step{"", 0, [this] {
                              quit_ = true;
                              return StepResult::Done();
                            }});
  return task;
}

}  // namespace bloomlet::cli
