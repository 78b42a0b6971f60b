// The headless client's commands for the cauldron: the mixing choice, the
// mixing panel, auto mixing and the secret reward panel; and the events of
// a mixing run.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apps/bloomlet-cli/headless_client.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/widget_driver.h"
#include "scene/client_scene.h"
#include "secret_garden/secret_auto_mix_manager.h"
#include "secret_garden/secret_cauldron.h"
#include "secret_garden/secret_mix_manager.h"
#include "secret_garden/secret_reward_manager.h"
#include "secret_garden/secret_selection_manager.h"

namespace bloomlet::cli {

namespace {

using secret_garden::SecretAutoMixManager;
using secret_garden::SecretMixManager;
using secret_garden::SecretMixReport;

// The whole text must be a decimal number from min to max, both included. For 1 to 99, "1" and
// "99" pass, while "0", "100", "7x", "-3" and the empty text give nullopt.
std::optional<std::uint32_t> ParseNumber(const std::string& text, std::uint32_t min,
                                         std::uint32_t max) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || text[0] == '-' || end != text.c_str() + text.size() || value < min ||
      value > max) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// The fields that progress and end events have in common; screen tells which of the two panels the
// run belongs to.
Json ReportEvent(const char* screen, const SecretMixReport& report) {
  return {{"screen", screen},      {"progress", report.progress}, {"total", report.total},
          {"mixed", report.mixed}, {"seeds", report.seeds},       {"dens", report.dens},
          {"text", report.text}};
}

// Looks at the label's own active flag only, not at its parents. A missing or switched-off label
// gives an empty text, so old text left in it is not reported.
std::string TextOf(const engine::Ref<engine::Text>& text) {
  return text && text->node().activeSelf() ? text->text() : std::string();
}

StepResult PressNamed(engine::Scene& scene, const std::string& path) {
  const engine::DriveResult pressed = engine::PressButton(scene, path);
  return pressed ? StepResult::Done() : StepResult::Failed(pressed.error);
}

// For work that is over in one call. The step has no description and no timeout, so run has to
// answer Done or Failed, not Pending.
Task OneStep(const std::string& command, std::function<StepResult()> run) {
  Task task{command, {}, Json::object()};
  task.steps.push_back(Step{"", 0, std::move(run)});
  return task;
}

// Taps the cauldron on the secret field unless its choice is up already.
StepResult OpenChoice(engine::Scene& scene) {
  auto* selection = secret_garden::SecretSelectionManager::Instance(scene);
  if (selection == nullptr) {
    return StepResult::Failed("the client has no cauldron");
  }
  // A choice that is already up is left alone, which lets mix-open and automix-open call this
  // without caring what came before.
  if (!selection->IsShowing()) {
    engine::Node* node = scene.Find("Secret Cauldron");
    auto* cauldron =
        node != nullptr ? node->GetComponent<secret_garden::SecretCauldron>() : nullptr;
    if (cauldron == nullptr) {
      return StepResult::Failed("the secret field has no cauldron");
    }
    // The cauldron takes a tap as a press followed by a release, so both are sent in this order.
    // Neither call's outcome is used here; the check below finds out whether the choice came up.
    cauldron->OnPointerDown();
    cauldron->OnPointerUp();
  }
  return selection->IsShowing()
             ? StepResult::Done()
             : StepResult::Failed("the cauldron does not open (is a garden window open?)");
}

}  // namespace

// Hooks event output onto the mixing panels and the reward panel, skipping those the client lacks.
// The handlers keep this, so the client must outlive the last report.
void HeadlessClient::ObserveMixing() {
  engine::Scene& scene = client_->scene();
  // Generic because the two managers are different types that share only the shape of OnMixRun.
  // The screen name is a string literal, so capturing the bare pointer is fine.
  const auto observe = [this](auto* manager, const char* screen) {
    if (manager == nullptr) {
      return;
    }
    manager->OnMixRun.Add([this, screen](const SecretMixReport& report) {
      Json fields = ReportEvent(screen, report);
      // Every kind other than Progress ends the run and becomes "mix_done"; its "stopped" field is
      // true only for Stopped, which tells a halted run from one that ended otherwise.
      if (report.kind == SecretMixReport::Kind::Progress) {
        events_.Emit("mix_progress", std::move(fields));
      } else {
        fields["stopped"] = report.kind == SecretMixReport::Kind::Stopped;
        events_.Emit("mix_done", std::move(fields));
      }
    });
  };
  observe(SecretMixManager::Instance(scene), "mix");
  observe(SecretAutoMixManager::Instance(scene), "automix");
  if (auto* rewards = secret_garden::SecretRewardManager::Instance(scene)) {
    // The SN and the amount are the reward's own values; the other texts are what its labels hold,
    // empty where a label is switched off.
    rewards->OnRewardShown.Add([this](const secret_garden::SecretReward& reward) {
      events_.Emit("secret_reward", {{"sn", reward.dwItemSN},
                                     {"amount", reward.dwDenAmount},
                                     {"name", TextOf(reward.txtName)},
                                     {"quantity", TextOf(reward.txtQuantity)},
                                     {"cost", TextOf(reward.txtCost)},
                                     {"description", TextOf(reward.txtDescription)},
                                     {"digits", reward.DigitsShown()}});
    });
  }
}

// Checks the arguments at once and leaves the work on the screen to the returned task. Wrong
// arguments give nullopt with a usage line in *error; an unknown name gives nullopt and leaves
// *error alone.
std::optional<Task> HeadlessClient::MakeMixTask(const CommandLine& command, std::string* error) {
  const std::string& name = command.name;
  const std::vector<std::string>& a = command.args;
  const auto usage = [&](const std::string& args) {
    *error = "usage: " + name + (args.empty() ? "" : " " + args);
    return std::nullopt;
  };
  // The steps below capture this reference and run after this method has returned. That works
  // because it refers to the client's scene and not to a local, so the scene must stay in place
  // while a task is alive.
  engine::Scene& scene = client_->scene();
  // Commands that press one button by name.
  static const std::vector<std::pair<std::string, std::string>> kPresses = {
      {"mix", "BtnSecretMix"},
      {"mix-confirm", "BtnMixConfirm"},
      {"mix-cancel", "BtnMixCancel"},
      {"mix-plus", "BtnMixIncrease"},
      {"mix-minus", "BtnMixDecrease"},
      {"mix-close", "BtnMixClose"},
      {"automix-next", "BtnAutoMixNext"},
      {"automix-back", "BtnAutoMixBack"},
      {"automix-plus", "BtnAutoMixIncrease"},
      {"automix-minus", "BtnAutoMixDecrease"},
      {"automix-potion", "BtnAutoMixPotion"},
      {"automix-seed", "BtnAutoMixSeed"},
      {"automix-mix", "BtnAutoMixStart"},
      {"automix-confirm", "BtnAutoMixConfirm"},
      {"automix-cancel", "BtnAutoMixCancel"},
      {"automix-close", "BtnAutoMixClose"},
      {"secret-reward-ok", "BtnSecretRewardConfirm"},
  };
  for (const auto& [command, path] : kPresses) {
    // The whole name has to match, so "mix" does not catch "mix-open" or "mix-tab", which are
    // handled further down.
    if (name == command) {
      if (!a.empty()) {
        return usage("");
      }
      // The init-capture copies the path into a string of its own, since a structured binding
      // cannot be captured by name before C++20.
      return OneStep(name, [&scene, button = path] { return PressNamed(scene, button); });
    }
  }
  if (name == "cauldron") {
    if (!a.empty()) {
      return usage("");
    }
    return OneStep(name, [&scene] { return OpenChoice(scene); });
  }
  if (name == "mix-open" || name == "automix-open") {
    if (!a.empty()) {
      return usage("");
    }
    const std::string button = name == "mix-open" ? "BtnOpenMixing" : "BtnOpenAutoMixing";
    return OneStep(name, [&scene, button] {
      // Opening the choice and pressing its button happen in one call. When the choice does not
      // open, its own reason is returned and the button is not tried.
      if (StepResult opened = OpenChoice(scene); opened.state == StepResult::State::Failed) {
        return opened;
      }
      return PressNamed(scene, button);
    });
  }
  if (name == "mix-tab") {
    if (a.size() != 1 || (a[0] != "recipes" && a[0] != "materials")) {
      return usage("<recipes|materials>");
    }
    const std::string button = a[0] == "recipes" ? "BtnMixCraft" : "BtnMixMaterial";
    return OneStep(name, [&scene, button] { return PressNamed(scene, button); });
  }
  if (name == "mix-target") {
    // Zero is refused along with text that is no number; any other 32-bit SN is let through and
    // checked against the recipes when the step runs.
    const auto sn = a.size() == 1 ? ParseNumber(a[0], 1, 0xFFFFFFFFU) : std::nullopt;
    if (!sn) {
      return usage("<target SN>");
    }
    Task task = OneStep(name, [&scene, target = *sn] {
      auto* mix = SecretMixManager::Instance(scene);
      if (mix == nullptr || !mix->IsShowing()) {
        return StepResult::Failed("the mixing panel is not open (mix-open)");
      }
      for (const auto& row : mix->itemList) {
        // An SN alone is not enough, because the list can hold rows of another kind: only a craft
        // row with a select button counts, and the first one is tapped.
        if (row && row->ItemSN == target && row->mixItem == secret_garden::MixItem::Craft &&
            row->btnSelect) {
          const engine::DriveResult tapped = engine::Tap(row->btnSelect->node());
          return tapped ? StepResult::Done() : StepResult::Failed(tapped.error);
        }
      }
      return StepResult::Failed("no recipe makes that SN (mix-tab recipes)");
    });
    // Known already, so it is stored in the task itself and is part of the result even if the step
    // fails.
    task.result["sn"] = *sn;
    return task;
  }
  if (name == "mix-qty" || name == "automix-qty") {
    const bool panel = name == "mix-qty";
    // The two panels differ in their lower bound: "0" is refused for mix-qty but accepted for
    // automix-qty. Both stop at 99.
    const auto count = a.size() == 1 ? ParseNumber(a[0], panel ? 1 : 0, 99) : std::nullopt;
    if (!count) {
      return usage(panel ? "<1-99>" : "<0-99>");
    }
    const std::string slider = panel ? "MixSlider" : "AutoMixSlider";
    return OneStep(name, [&scene, slider, value = *count] {
      const engine::DriveResult set = engine::SetSlider(scene, slider, static_cast<float>(value));
      return set ? StepResult::Done() : StepResult::Failed(set.error);
    });
  }
  if (name == "mix-optimized") {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) {
      return usage("<on|off>");
    }
    return OneStep(name, [&scene, on = a[0] == "on"] {
      auto* mix = SecretMixManager::Instance(scene);
      if (mix == nullptr) {
        return StepResult::Failed("the client has no mixing panel");
      }
      // One button serves both directions, so it is pressed only when the current state differs.
      // Sending "on" twice therefore presses it once at most and does not switch the option back
      // off.
      return mix->bPotionOptimized == on ? StepResult::Done()
                                         : PressNamed(scene, "BtnMixOptimized");
    });
  }
  if (name == "automix-select") {
    const auto sn = a.size() == 1 ? ParseNumber(a[0], 1, 0xFFFFFFFFU) : std::nullopt;
    if (!sn) {
      return usage("<product SN>");
    }
    // Has to match the name of the row's node character for character: SN 1234 gives "AutoMix [SN:
    // 1234]".
    const std::string path = "AutoMix [SN: " + std::to_string(*sn) + "]";
    return OneStep(name, [&scene, path] { return PressNamed(scene, path); });
  }
  if (name == "mix-wait") {
    // No argument means 600 seconds, one argument may be 1 to 86400, and more than one is a usage
    // error. The optional is spelled out so that both branches of the inner choice have the same
    // type.
    const auto seconds = a.size() <= 1 ? (a.empty() ? std::optional<std::uint32_t>(600)
                                                    : ParseNumber(a[0], 1, 86400))
                                       : std::nullopt;
    if (!seconds) {
      return usage("[seconds]");
    }
    Task task{name, {}, Json::object()};
    // Waits for both panels, whichever started the run; a panel the client lacks counts as not
    // running. The chosen seconds are the step's timeout, and with no run going the step is done
    // at its first call.
    task.steps.push_back(Step{"the mixing run to end", static_cast<double>(*seconds), [&scene] {
                                const auto* mix = SecretMixManager::Instance(scene);
                                const auto* autoMix = SecretAutoMixManager::Instance(scene);
                                const bool running = (mix != nullptr && mix->bAutoMix()) ||
                                                     (autoMix != nullptr && autoMix->bAutoMix());
                                return running ? StepResult::Pending() : StepResult::Done();
                              }});
    return task;
  }
  return std::nullopt;
}

}  // namespace bloomlet::cli
