// The garden commands of the headless client: tools, taps on the couple
// field, carrying, one-touch care, pages, app focus and the field listing.

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/bloomlet-cli/field_listing.h"
#include "apps/bloomlet-cli/headless_client.h"
#include "data/components/accessories_data.h"
#include "data/components/plant_data.h"
#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "economy/market_rules.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "field/action_manager.h"
#include "field/action_state.h"
#include "field/garden_grid_manager.h"
#include "field/tile.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"
#include "ui/market_openers.h"

namespace bloomlet::cli {
namespace {

// How long the second step of PickTool may stay pending while the chosen tool is not yet in hand.
constexpr double kToolTimeoutSeconds = 5;

// Ties a tool word to the action state it should lead to and to the kind of number that may follow
// it.
struct Tool {
  field::ActionState state;
  // What the number after the tool names: a seed, an accessory, a booster.
  enum class Needs { Nothing, Seed, Accessory, MaybeBooster } needs;
};

// The key is more than the word typed by the user: for tools picked by button, ActionButtonName
// builds the button's name from it. Renaming such a key therefore changes which button is pressed.
const std::map<std::string, Tool>& Tools() {
  using Needs = Tool::Needs;
  static const std::map<std::string, Tool> tools = {
      {"sow", {field::ActionState::Sow, Needs::Seed}},
      {"accessory", {field::ActionState::Settings, Needs::Accessory}},
      {"move", {field::ActionState::Transplant, Needs::Nothing}},
      {"harvest", {field::ActionState::Harvest, Needs::Nothing}},
      {"bug", {field::ActionState::Bug, Needs::Nothing}},
      {"water", {field::ActionState::Water, Needs::Nothing}},
      {"fertilize", {field::ActionState::Fertilize, Needs::Nothing}},
      {"dust", {field::ActionState::Dust, Needs::Nothing}},
      {"nutrients", {field::ActionState::Nutrients, Needs::MaybeBooster}},
      {"revive", {field::ActionState::Revival, Needs::Nothing}},
      {"remove", {field::ActionState::Delete, Needs::Nothing}},
      {"expand", {field::ActionState::Expansion, Needs::Nothing}},
      {"none", {field::ActionState::Null, Needs::Nothing}},
  };
  return tools;
}

// The limit is inclusive: with a max of 255, "255" is accepted and "256" is not. Trailing
// characters, an empty text and a leading minus sign, which strtoul would wrap to a large number,
// give nullopt.
std::optional<std::uint32_t> ParseNumber(const std::string& text, std::uint32_t max) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || text[0] == '-' || end != text.c_str() + text.size() || value > max) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// The action bar button of a tool: "water" is "BtnWater".
std::string ActionButtonName(const std::string& tool) {
  std::string name = "Btn" + tool;
  // Index 3 is the first letter after "Btn". The sum works only for a lower-case letter, so the
  // tool must not be empty: 'f' - 'a' + 'A' is 'F', and "fertilize" becomes "BtnFertilize".
  name[3] = static_cast<char>(name[3] - 'a' + 'A');
  return name;
}

std::string CareName(field::ActionState care) {
  switch (care) {
    case field::ActionState::Fertilize:
      return "fertilize";
    case field::ActionState::Dust:
      return "dust";
    // Water shares this branch with every state that is not a one-touch care; MakeGardenTask lets
    // only the three cares through.
    default:
      return "water";
  }
}

// Without a garden screen the answer is false, so callers fall back to the couple garden.
bool InSecretGarden(engine::Scene& scene) {
  const auto* screen = shell::GardenManager::Instance(scene);
  return screen != nullptr && screen->gardenMode() == field::GardenMode::SecretGarden;
}

// A tile of the field on screen.
field::Tile* TileAt(engine::Scene& scene, int x, int y) {
  // The two grids are different classes, and the cast gives both branches of the choice the common
  // base pointer.
  field::GardenGridManager* grid =
      InSecretGarden(scene)
          ? static_cast<field::GardenGridManager*>(field::SecretGardenGridManager::Instance(scene))
          : field::CoupleGardenGridManager::Instance(scene);
  // Null means either that the garden has no grid or that the grid gave no tile for this position;
  // TouchTile reports both alike.
  return grid != nullptr ? grid->GetTile({x, y}) : nullptr;
}

// The action bar button of a tool in the garden on screen.
std::string ToolButtonName(engine::Scene& scene, const std::string& tool) {
  const std::string name = ActionButtonName(tool);
  // The prefix is replaced, not extended: "BtnWater" without its first three letters is "Water",
  // which gives "BtnSecretWater".
  return InSecretGarden(scene) ? "BtnSecret" + name.substr(3) : name;
}

}  // namespace

// Only checks the words and builds the task; the scene is first touched when the steps run.
// Nullopt with *error set means wrong arguments, and nullopt with *error untouched means that the
// command is not one of these.
std::optional<Task> HeadlessClient::MakeGardenTask(const CommandLine& command, std::string* error) {
  const std::string& name = command.name;
  const std::vector<std::string>& a = command.args;
  const auto usage = [&](const std::string& args) {
    *error = "usage: " + name + " " + args;
    return std::nullopt;
  };
  if (name == "tool") {
    // The test for an empty list comes first because the later ones read a[0].
    if (a.empty() || a.size() > 2 || Tools().count(a[0]) == 0) {
      return usage(
          "<sow|accessory|move|harvest|bug|water|fertilize|dust|nutrients|revive|remove|expand|"
          "none> "
          "[SN]");
    }
    const Tool tool = Tools().at(a[0]);
    // Zero stands for "no number given", and PickTool leaves "sn" out of its result in that case.
    std::uint32_t sn = 0;
    // A number is required for "sow" and "accessory", optional for "nutrients" and refused for the
    // rest. So "nutrients" alone passes with 0, "nutrients 12" with 12, and "water 12" gets the
    // usage line.
    if (a.size() == 2) {
      const auto parsed = ParseNumber(a[1], 0xFFFFFFFFU);
      if (!parsed || tool.needs == Tool::Needs::Nothing) {
        return usage(a[0] + (tool.needs == Tool::Needs::Nothing ? "" : " <SN>"));
      }
      sn = *parsed;
    } else if (tool.needs == Tool::Needs::Seed || tool.needs == Tool::Needs::Accessory) {
      return usage(a[0] + " <SN>");
    }
    return PickTool(a[0], tool.state, sn);
  }
  if (name == "tap" || name == "pick" || name == "drop") {
    // A wrong number of arguments leaves both values empty, so the single test below covers a bad
    // count as well as a bad coordinate.
    const auto x = a.size() == 2 ? ParseNumber(a[0], 255) : std::nullopt;
    const auto y = a.size() == 2 ? ParseNumber(a[1], 255) : std::nullopt;
    if (!x || !y) {
      return usage("<x> <y>");
    }
    return TouchTile(name, static_cast<int>(*x), static_cast<int>(*y));
  }
  if (name == "one-touch") {
    static const std::map<std::string, field::ActionState> kCares = {
        {"water", field::ActionState::Water},
        {"fertilize", field::ActionState::Fertilize},
        {"dust", field::ActionState::Dust}};
    if (a.size() != 2 || kCares.count(a[0]) == 0 || (a[1] != "on" && a[1] != "off")) {
      return usage("<water|fertilize|dust> <on|off>");
    }
    return OneTouch(kCares.at(a[0]), a[1] == "on");
  }
  if (name == "page") {
    if (a.size() != 1 || (a[0] != "1" && a[0] != "2")) {
      return usage("<1|2>");
    }
    // The page is changed by its arrow button, not set directly. With only 1 and 2 accepted,
    // "previous" stands for the first page and "next" for the second.
    return PressStepTask("page", a[0] == "1" ? "BtnPrevPage" : "BtnNextPage");
  }
  if (name == "focus") {
    if (a.size() != 1 || (a[0] != "lost" && a[0] != "regained")) {
      return usage("<lost|regained>");
    }
    return Focus(a[0] == "regained");
  }
  if (name == "field") {
    if (!a.empty()) {
      return usage("");
    }
    return Field();
  }
  return std::nullopt;
}

namespace {

// Why `sn` cannot be sown (Sow) or placed (Settings): the tables do not know
// it; empty when they do.
std::string UnknownGood(engine::Scene& scene, field::ActionState state, std::uint32_t sn) {
  const int id = static_cast<int>(sn);
  if (state == field::ActionState::Sow) {
    // A missing table is treated like a number it does not contain, so the tool is refused in both
    // cases.
    const auto* plants = data::PlantData::Instance(scene);
    return plants != nullptr && plants->GetPlantCSVData(id) != nullptr
               ? std::string()
               : "no seed " + std::to_string(sn) + " in the plant table";
  }
  const auto* accessories = data::AccessoriesData::Instance(scene);
  return accessories != nullptr && accessories->GetAccessoriesCSVData(id) != nullptr
             ? std::string()
             : "no accessory " + std::to_string(sn) + " in the accessory table";
}

}  // namespace

// The action bar's button opens My Items on the seed or accessory tab (the
// secret garden's on its seed tab, a plot deed on its item tab); a tap on
// the good's row takes it in hand.
StepResult HeadlessClient::ChooseOwnGood(field::ActionState state, std::uint32_t sn) {
  // Works in two stages: open My Items the way the current garden does it, then press the row of
  // the good. Whether the good really came to hand is left to the second step of PickTool.
  engine::Scene& scene = client_->scene();
  const bool sow = state == field::ActionState::Sow;
  const bool deed = state == field::ActionState::Expansion;
  auto* garden = shell::GardenManager::Instance(scene);
  // The secret garden opens its items through the market opener interface and the couple garden
  // through a button. Only the button reports an error of its own; a failed opening on the other
  // path shows up in the check of the market below.
  if (garden != nullptr && garden->gardenMode() == shell::GardenMode::SecretGarden) {
    const auto tab = deed ? economy::MarketTab::Item : economy::MarketTab::Seed;
    scene.Use<ui::ISecretMarketOpener>(
        [tab](ui::ISecretMarketOpener& m) { m.ShowOwnItems(static_cast<int>(tab)); });
  } else if (const engine::DriveResult opened =
                 engine::PressButton(scene, sow ? "BtnSow" : "BtnAccessory");
             !opened) {
    return StepResult::Failed(opened.error);
  }
  economy::MarketManager* market = economy::CurrentMarket(scene);
  if (market == nullptr || !market->IsShowing()) {
    return StepResult::Failed("My Items did not open");
  }
  for (economy::MarketItem* row : market->Rows()) {
    // A row with the right number whose button is missing or refuses the press does not end the
    // search, so a later row with the same number still gets its chance.
    if (row->ItemSN == sn && row->btnAction && row->btnAction->Press()) {
      return StepResult::Done();
    }
  }
  // Nothing was taken, so the market is closed again before failing; otherwise it would stay open
  // for the commands that follow.
  market->ShowMarket(false);
  if (deed) {
    return StepResult::Failed("no plot deed among the couple's own goods");
  }
  return StepResult::Failed(std::string("no ") + (sow ? "seed " : "accessory ") +
                            std::to_string(sn) + " among the couple's own goods");
}

// Two steps: the first acts on the screen, the second waits until the action manager reports the
// wanted state. The lambdas copy the arguments but hold `this`, so the client must outlive the
// task.
Task HeadlessClient::PickTool(const std::string& toolName, field::ActionState state,
                              std::uint32_t sn) {
  Task task{"tool", {}, Json::object()};
  task.result["tool"] = toolName;
  if (sn != 0) {
    task.result["sn"] = sn;
  }
  task.steps.push_back(
      Step{"", 0, [this, toolName, state, sn] {
             engine::Scene& scene = client_->scene();
             auto* actions = field::ActionManager::Instance(scene);
             if (actions == nullptr) {
               return StepResult::Failed("the field has no action manager");
             }
             // "none" has no button to press. The reset should bring the state to Null, which is
             // what the second step then waits for.
             if (state == field::ActionState::Null) {
               actions->ResetActionState();
               return StepResult::Done();
             }
             // This has to stay above the early return below, or a new booster would be ignored
             // while the nutrients are in hand. "nutrients" without a number sets the booster to
             // 0.
             if (state == field::ActionState::Nutrients) {
               actions->boosterId = sn;  // also when the nutrients are already in hand
             }
             // Sow and Settings are left out because the state does not tell which good is held:
             // going from seed 501 to seed 502 keeps the state Sow but still needs a new choice in
             // My Items.
             if (actions->actionState == state && state != field::ActionState::Sow &&
                 state != field::ActionState::Settings) {
               return StepResult::Done();  // already in hand
             }
             // The deed's number is a fixed constant, so the user types none. The garden is
             // checked first because ChooseOwnGood would otherwise press the couple garden's
             // accessory button.
             if (state == field::ActionState::Expansion) {
               if (!InSecretGarden(scene)) {
                 return StepResult::Failed("expand works in the secret garden");
               }
               return ChooseOwnGood(state, economy::kSecretExpansionSN);
             }
             if (state == field::ActionState::Sow || state == field::ActionState::Settings) {
               // The number is looked up in the tables before My Items is opened, so a mistyped
               // one fails with its own message and leaves the screen alone.
               if (const std::string unknown = UnknownGood(scene, state, sn); !unknown.empty()) {
                 return StepResult::Failed(unknown);
               }
               return ChooseOwnGood(state, sn);
             }
             const engine::DriveResult pressed =
                 engine::PressButton(scene, ToolButtonName(scene, toolName));
             return pressed ? StepResult::Done() : StepResult::Failed(pressed.error);
           }});
  // A successful press does not prove that the tool is in hand, so this step stays pending until
  // the state matches or the time runs out. A tool that was already in hand passes at once.
  task.steps.push_back(Step{"the tool in hand", kToolTimeoutSeconds, [this, state] {
                              const auto* actions =
                                  field::ActionManager::Instance(client_->scene());
                              return actions != nullptr && actions->actionState == state
                                         ? StepResult::Done()
                                         : StepResult::Pending();
                            }});
  return task;
}

// "pick" and "drop" are separate tasks joined only by fingerDown_, which remembers between
// commands that the touch is still held. The tile is looked up when the step runs, so the garden
// on screen at that moment counts.
Task HeadlessClient::TouchTile(const std::string& how, int x, int y) {
  Task task{how, {}, Json::object()};
  task.result["x"] = x;
  task.result["y"] = y;
  // A finger on the phone: "pick" puts it down on the tile and keeps it
  // there, "drop" slides it to the tile and lifts it, "tap" does both at once.
  task.steps.push_back(
      Step{"", 0, [this, how, x, y] {
             engine::Scene& scene = client_->scene();
             field::Tile* tile = TileAt(scene, x, y);
             if (tile == nullptr) {
               return StepResult::Failed("no tile (" + std::to_string(x) + ", " +
                                         std::to_string(y) + ") on the field on screen");
             }
             // The tile's screen point, through the camera that shows it.
             const engine::Vec3 at = tile->node().position();
             engine::Vec2 screen{at.x, at.y};
             // Without a camera for the tile, its plain x and y are used as the screen point.
             if (const engine::Camera* camera = engine::Camera::For(tile->node())) {
               const engine::Vec3 s = camera->WorldToScreen(at);
               screen = {s.x, s.y};
             }
             engine::Input& input = scene.input();
             // The move comes before the lift so that the touch ends over the target tile. After
             // "pick 3 4", "drop 5 6" moves finger 0 to tile (5, 6) and ends it there.
             if (how == "drop") {
               if (!fingerDown_) {
                 return StepResult::Failed("nothing picked up (use pick first)");
               }
               input.TouchMove(0, screen);
               input.TouchEnd(0);
               fingerDown_ = false;
               return StepResult::Done();
             }
             // A finger still held from an earlier "pick" is lifted first, since the new touch
             // uses the same finger number 0. This lift happens where the finger last was, not on
             // the new tile.
             if (fingerDown_) {
               input.TouchEnd(0);
             }
             input.TouchBegin(0, screen);
             // Only "pick" leaves the finger down. A "tap" clears the flag, so a "drop" right
             // after it fails.
             fingerDown_ = how == "pick";
             if (how == "tap") {
               input.TouchEnd(0);
             }
             return StepResult::Done();
           }});
  // The task goes on for one more step after the touch instead of ending in the same step that
  // made it.
  task.steps.push_back(NextFrameStep());
  return task;
}

Task HeadlessClient::OneTouch(field::ActionState care, bool on) {
  Task task{"one-touch", {}, Json::object()};
  task.result["care"] = field::ActionStateName(care);
  task.result["on"] = on;
  task.steps.push_back(
      Step{"", 0, [this, care, on] {
             engine::Scene& scene = client_->scene();
             auto* actions = field::ActionManager::Instance(scene);
             if (actions == nullptr) {
               return StepResult::Failed("the field has no action manager");
             }
             // With the setting already as wanted nothing is pressed, so repeating the command
             // does no harm.
             if (actions->OneTouchFlag(care) == on) {
               return StepResult::Done();
             }
             // The switch shown is the one of the current setting.
             const std::string button =
                 ToolButtonName(scene, CareName(care)) + (on ? "OneTouchOff" : "OneTouchOn");
             // Turning care on presses the button named for "off", and the other way round:
             // "one-touch water on" looks for "BtnWaterOneTouchOff", or
             // "BtnSecretWaterOneTouchOff" in the secret garden. A hidden switch is refused here
             // with an explanation before any press is tried.
             if (!engine::IsShown(scene, button)) {
               return StepResult::Failed(
                   "one-touch care is not available (the couple has none, or "
                   "that care is in hand)");
             }
             const engine::DriveResult pressed = engine::PressButton(scene, button);
             return pressed ? StepResult::Done() : StepResult::Failed(pressed.error);
           }});
  return task;
}

// The path goes into the result too, so the output names the button that was meant.
Task HeadlessClient::PressStepTask(const std::string& command, const std::string& path) {
  Task task{command, {PressStep(path)}, Json::object()};
  task.result["path"] = path;
  return task;
}

// The change is made inside the step and not here, so it takes its turn with the other tasks'
// steps.
Task HeadlessClient::Focus(bool hasFocus) {
  Task task{"focus", {}, Json::object()};
  task.result["focus"] = hasFocus ? "regained" : "lost";
  task.steps.push_back(Step{"", 0, [this, hasFocus] {
                              client_->scene().SetApplicationFocus(hasFocus);
                              return StepResult::Done();
                            }});
  return task;
}

// The listing goes out as a "field" event, and the task's own result stays empty. FieldListing
// must run on the main thread, so this step has to run there too.
Task HeadlessClient::Field() {
  Task task{"field", {}, Json::object()};
  task.steps.push_back(Step{"", 0, [this] {
                              events_.Emit("field", FieldListing(client_->scene()));
                              return StepResult::Done();
                            }});
  return task;
}

}  // namespace bloomlet::cli
