// The headless client's commands for the secret garden: its terms, the herb
// pick-ups and the herb collection.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apps/bloomlet-cli/headless_client.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "scene/client_scene.h"
#include "secret_garden/secret_coupon_manager.h"
#include "secret_garden/secret_help_manager.h"
#include "secret_garden/secret_item_collect_manager.h"

namespace bloomlet::cli {

namespace {

// Turns a command argument into a herb id, which has to fit one byte. "7" and "255" are accepted,
// while "256", "7x", "-1" and an empty text give nullopt.
std::optional<std::uint8_t> ParseHerbId(const std::string& text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  // Each test covers a case strtoul lets through. An empty text would parse as 0 with `end` at its
  // end, so it would pass for herb 0. strtoul also accepts a minus sign and wraps the value round,
  // so a large negative number could come out as a small id. `end` short of the end means trailing
  // characters.
  if (text.empty() || text[0] == '-' || end != text.c_str() + text.size() || value > 255) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

// Returns the first row with this id, or null when the scene has no collection manager or no row
// matches; the caller reports both cases alike. The list keeps the row, so use the pointer at once
// and do not store it.
secret_garden::SecretItemCollect* RowWithId(engine::Scene& scene, std::uint8_t id) {
  if (auto* items = secret_garden::SecretItemCollectManager::Instance(scene)) {
    for (const auto& row : items->itemList) {
      if (row && row->CouponId == id) {
        return row.get();
      }
    }
  }
  return nullptr;
}

}  // namespace

// Building a task checks the arguments alone; the scene's state is examined when a step runs. A
// nullopt has two meanings: after a usage mistake `*error` is filled in, and for a name not
// handled here it is left untouched.
std::optional<Task> HeadlessClient::MakeSecretTask(const CommandLine& command, std::string* error) {
  const std::string& name = command.name;
  const std::vector<std::string>& a = command.args;
  // Returns nullopt so that a branch can set the error and leave in one statement. Empty `args`
  // adds no trailing space: "usage: secret-accept" against "usage: herb <herb id>".
  const auto usage = [&](const std::string& args) {
    *error = "usage: " + name + (args.empty() ? "" : " " + args);
    return std::nullopt;
  };
  engine::Scene& scene = client_->scene();
  Task task{name, {}, Json::object()};
  if (name == "secret-accept") {
    if (!a.empty()) {
      return usage("");
    }
    task.steps.push_back(
        Step{"", 0, [&scene] {
               auto* help = secret_garden::SecretHelpManager::Instance(scene);
               if (help == nullptr || !help->IsOpen() || !help->forced) {
                 return StepResult::Failed("the terms are not asked for");
               }
               // Read to the last page, where the accept button is.
               while (help->currentPage < help->maxPage - 1) {
                 // With maxPage 3 and currentPage 0 this runs twice and stops at index 2. The loop
                 // relies on the call raising currentPage.
                 help->NextPage();
               }
               const engine::DriveResult pressed = engine::PressButton(scene, "BtnAcceptSGUse");
               return pressed ? StepResult::Done() : StepResult::Failed(pressed.error);
             }});
    return task;
  }
  if (name == "herb" || name == "herb-collect") {
    const auto id = a.size() == 1 ? ParseHerbId(a[0]) : std::nullopt;
    if (!id) {
      return usage("<herb id>");
    }
    task.result["id"] = *id;
    const bool onField = name == "herb";
    // The id is copied into the step, since the local optional is gone by the time the step runs.
    task.steps.push_back(Step{"", 0, [&scene, herbId = *id, onField] {
                                if (onField) {
                                  auto* coupons =
                                      secret_garden::SecretCouponManager::Instance(scene);
                                  auto* herb =
                                      coupons != nullptr ? coupons->FindCoupon(herbId) : nullptr;
                                  if (herb == nullptr) {
                                    return StepResult::Failed("no such herb on the secret field");
                                  }
                                  // Down and up together make one full tap on the herb. Done means
                                  // the tap was delivered, not that the herb has already been
                                  // collected.
                                  herb->OnPointerDown();
                                  herb->OnPointerUp();
                                  return StepResult::Done();
                                }
                                auto* row = RowWithId(scene, herbId);
                                if (row == nullptr) {
                                  return StepResult::Failed("no such herb in the herb collection");
                                }
                                row->CollectItem();
                                return StepResult::Done();
                              }});
    return task;
  }
  if (name == "herb-collect-all") {
    if (!a.empty()) {
      return usage("");
    }
    task.steps.push_back(Step{"", 0, [&scene] {
                                auto* items =
                                    secret_garden::SecretItemCollectManager::Instance(scene);
                                if (items == nullptr) {
                                  return StepResult::Failed("the field has no herb collection");
                                }
                                items->ShowItemCollect(true);
                                items->LoadConfirmation();
                                // The confirm button is pressed only when the popup came up;
                                // without it the step still counts as done.
                                if (engine::IsShown(scene, "SecretConfirmPopup")) {
                                  engine::PressButton(scene, "BtnSecretConfirmCollect");
                                }
                                return StepResult::Done();
                              }});
    // Stays pending while bCollectAll() holds, so the task does not finish as soon as collecting
    // has started. If the manager is gone, there is nothing left to wait for and the step is done.
    task.steps.push_back(Step{"the herbs collected", 60, [&scene] {
                                const auto* items =
                                    secret_garden::SecretItemCollectManager::Instance(scene);
                                return items != nullptr && items->bCollectAll()
                                           ? StepResult::Pending()
                                           : StepResult::Done();
                              }});
    return task;
  }
  return std::nullopt;
}

}  // namespace bloomlet::cli
