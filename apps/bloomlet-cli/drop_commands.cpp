// The headless client's commands for bugs, coupons, the item collection, the
// reward panel and the background.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/bloomlet-cli/drop_listing.h"
#include "apps/bloomlet-cli/headless_client.h"
#include "economy/reward_manager.h"
#include "engine/box_hit_area.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/item_collect_manager.h"
#include "garden_protocol/garden_server_manager.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"

namespace bloomlet::cli {

namespace {

// Accepts the text only if strtoul consumes all of it, so "12x" gives nullopt because `end` stops
// at the x. strtoul wraps a negated number instead of failing, hence the test for a minus: "-0"
// would otherwise pass as 0. `max` is inclusive.
std::optional<std::uint32_t> ParseId(const std::string& text, std::uint32_t max) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || text[0] == '-' || end != text.c_str() + text.size() || value > max) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// With `king` set the lane is ignored and the first king in the list wins; otherwise both the
// Normal type and the lane must match. The pointer is borrowed from the manager's list, so callers
// use it at once and don't store it.
field::Bug* BugOnLane(engine::Scene& scene, std::uint32_t lane, bool king) {
  if (auto* bugs = field::BugManager::Instance(scene)) {
    for (const auto& bug : bugs->bugList) {
      if (bug && (king ? bug->bugType == field::BugType::King
                       : bug->bugType == field::BugType::Normal && bug->bugId == lane)) {
        return bug.get();
      }
    }
  }
  return nullptr;
}

// The narrowing loses nothing as long as `id` is at most 255, which MakeDropTask ensures when it
// parses the argument.
field::Coupon* CouponWithId(engine::Scene& scene, std::uint32_t id) {
  auto* coupons = field::CouponManager::Instance(scene);
  return coupons != nullptr ? coupons->FindCoupon(static_cast<std::uint8_t>(id)) : nullptr;
}

field::ItemCollect* EntryWithId(engine::Scene& scene, std::uint32_t id) {
  if (auto* items = field::ItemCollectManager::Instance(scene)) {
    for (const auto& entry : items->itemList) {
      if (entry && entry->CouponId == id) {
        return entry.get();
      }
    }
  }
  return nullptr;
}

// Wraps `run` as the single step of a task named after the command; every command built below goes
// through here.
Task OneStep(const std::string& command, std::function<StepResult()> run) {
  Task task{command, {}, Json::object()};
  task.steps.push_back(Step{"", 0, std::move(run)});
  return task;
}

}  // namespace

// The handler captures `this`, so it must not be called after this client is gone. If the scene
// has no RewardManager at the time of the call, nothing is subscribed.
void HeadlessClient::ObserveRewards() {
  if (auto* rewards = economy::RewardManager::Instance(client_->scene())) {
    rewards->OnRewardShown.Add(
        [this](const economy::Reward& reward) { events_.Emit("reward", RewardEvent(reward)); });
  }
}

// Checks arguments now but touches the game only when the returned step runs. An empty result has
// two meanings: bad arguments, with `*error` filled in, or a name not handled here, with `*error`
// left as it was. Steps hold the scene by reference, so it must outlive the task.
std::optional<Task> HeadlessClient::MakeDropTask(const CommandLine& command, std::string* error) {
  const std::string& name = command.name;
  const std::vector<std::string>& a = command.args;
  const auto usage = [&](const std::string& args) {
    *error = "usage: " + name + " " + args;
    return std::nullopt;
  };
  engine::Scene& scene = client_->scene();
  if (name == "hit") {
    const bool king = a.size() == 1 && a[0] == "king";
    const auto lane = a.size() == 1 && !king ? ParseId(a[0], 9) : std::nullopt;
    if (!king && !lane) {
      return usage("<lane 0-9|king>");
    }
    // For a king the 0 is only a filler, since BugOnLane doesn't look at the lane then.
    const std::uint32_t which = lane.value_or(0);
    // The bug is looked up inside the step, not captured, because it may have left the field
    // between parsing and running.
    return OneStep(name, [&scene, which, king] {
      field::Bug* bug = BugOnLane(scene, which, king);
      if (bug == nullptr) {
        return StepResult::Failed("no such bug on the field");
      }
      // OnPointerUp is called directly below, without going through a pointer hit test here, so
      // the hit area's state has to be checked by hand first.
      if (!bug->hitArea || !bug->hitArea->enabled()) {
        return StepResult::Failed("the bug cannot be hit now (choose the bug tool)");
      }
      bug->OnPointerUp();
      return StepResult::Done();
    });
  }
  if (name == "coupon" || name == "collect") {
    const auto id = a.size() == 1 ? ParseId(a[0], 255) : std::nullopt;
    if (!id) {
      return usage("<coupon id>");
    }
    const std::uint32_t couponId = *id;
    // Both commands take the same kind of id but act on different objects: "coupon" presses the
    // coupon on the field, "collect" uses its entry in the item collection.
    const bool onField = name == "coupon";
    return OneStep(name, [&scene, couponId, onField] {
      if (onField) {
        field::Coupon* coupon = CouponWithId(scene, couponId);
        if (coupon == nullptr) {
          return StepResult::Failed("no such coupon on the field");
        }
        // A full press needs both calls, down before up.
        coupon->OnPointerDown();
        coupon->OnPointerUp();
        return StepResult::Done();
      }
      field::ItemCollect* entry = EntryWithId(scene, couponId);
      if (entry == nullptr) {
        return StepResult::Failed("no such coupon in the item collection");
      }
      entry->CollectItem();
      return StepResult::Done();
    });
  }
  if (name == "collect-run") {
    if (a.size() != 1 || (a[0] != "half" && a[0] != "all")) {
      return usage("<half|all>");
    }
    const bool half = a[0] == "half";
    return OneStep(name, [&scene, half] {
      auto* items = field::ItemCollectManager::Instance(scene);
      if (items == nullptr) {
        return StepResult::Failed("the field has no item collection");
      }
      half ? items->CollectHalf() : items->CollectAll();
      // Collecting may leave a confirmation popup open; it is answered in the same step, so the
      // command needs no second one. Without an active popup the step simply ends.
      if (items->confirmPopup && items->confirmPopup->activeSelf()) {
        items->ConfirmCollect();
      }
      return StepResult::Done();
    });
  }
  if (name == "collect-kind") {
    // These are the only kinds that can be switched; "seed", for example, gets the usage message.
    static const std::map<std::string, garden::CouponType> kKinds = {
        {"dens", garden::CouponType::Dens},
        {"hearts", garden::CouponType::Hearts},
        {"gifts", garden::CouponType::GiftBox}};
    // The count test must come before kKinds.at below, which would throw on an unknown word.
    if (a.size() != 2 || kKinds.count(a[0]) == 0 || (a[1] != "on" && a[1] != "off")) {
      return usage("<dens|hearts|gifts> <on|off>");
    }
    const garden::CouponType kind = kKinds.at(a[0]);
    const bool on = a[1] == "on";
    return OneStep(name, [&scene, kind, on] {
      auto* items = field::ItemCollectManager::Instance(scene);
      if (items == nullptr) {
        return StepResult::Failed("the field has no item collection");
      }
      // The manager offers a toggle here, not a setter, so it is called only when the state
      // differs. Repeating "on" therefore doesn't switch the kind off again.
      if (items->IsSelected(kind) != on) {
        items->ToggleCollection(kind);
      }
      return StepResult::Done();
    });
  }
  if (name == "reward-ok") {
    if (!a.empty()) {
      return usage("");
    }
    return OneStep(name, [&scene] {
      auto* rewards = economy::RewardManager::Instance(scene);
      if (rewards == nullptr || !rewards->IsShowing() || !rewards->reward) {
        return StepResult::Failed("no reward is shown");
      }
      rewards->reward->ConfirmItem();
      return StepResult::Done();
    });
  }
  if (name == "background") {
    const auto sn = a.size() == 1 ? ParseId(a[0], 0xFFFFFFFFU) : std::nullopt;
    if (!sn) {
      return usage("<background SN>");
    }
    const std::uint32_t itemSN = *sn;
    return OneStep(name, [this, itemSN] {
      // Done means only that the send call returned; the step doesn't wait for or inspect a reply.
      client_->garden().SendChangeGardenBackground(itemSN);
      return StepResult::Done();
    });
  }
  if (name == "use-good") {
    // The limit keeps the later cast to 16 bits exact: 70000 is refused here instead of turning
    // into 4464.
    const auto sn = a.size() == 1 ? ParseId(a[0], 0xFFFFU) : std::nullopt;
    if (!sn) {
      return usage("<good SN>");
    }
    const auto goodSN = static_cast<std::uint16_t>(*sn);
    return OneStep(name, [this, &scene, goodSN] {
      // The page is read when the step runs, so the request carries the screen's page at that
      // moment, and without a screen there is none to send.
      const auto* screen = shell::GardenManager::Instance(scene);
      if (screen == nullptr) {
        return StepResult::Failed("no garden screen");
      }
      client_->garden().SendUseSpecialItem(goodSN,
                                           static_cast<std::uint8_t>(screen->iGardenPage()));
      return StepResult::Done();
    });
  }
  // No name matched; `*error` stays untouched so the caller can tell this from a usage error.
  return std::nullopt;
}

}  // namespace bloomlet::cli
