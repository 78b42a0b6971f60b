// The headless client's commands for the couple bank book, the slot machine
// and the daily love check. Each works the screen as a user would.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apps/bloomlet-cli/headless_client.h"
#include "economy/bank_reward_item.h"
#include "economy/couple_bank_book_manager.h"
#include "economy/gachapon_manager.h"
#include "economy/mark_manager.h"
#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "scene/client_scene.h"

namespace bloomlet::cli {

namespace {

// The whole text has to be a number: strtoul reports where it stopped, and anything left over, as
// in "12x", gives nullopt. BankStep uses the same function again for the index that
// MakeEconomyTask has already checked with it.
std::optional<std::uint32_t> ParseCount(const std::string& text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  // The minus sign is refused by hand because strtoul accepts "-1" and wraps it to a huge positive
  // value. Empty text needs its own test too, since there the end pointer equals the start and
  // would pass as fully read.
  if (text.empty() || text[0] == '-' || end != text.c_str() + text.size() || value > 0xFFFFFFFFUL) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// Wraps a single action as a task with no label, no waiting time and an empty result object. The
// action therefore has to finish in one call.
Task OneStep(const std::string& command, std::function<StepResult()> run) {
  Task task{command, {}, Json::object()};
  task.steps.push_back(Step{"", 0, std::move(run)});
  return task;
}

// Reads a[0] and a[1] without checking the count, so it depends on MakeEconomyTask having matched
// the word to its number of arguments.
StepResult BankStep(engine::Scene& scene, const std::vector<std::string>& a) {
  auto* book = economy::CoupleBankBookManager::Instance(scene);
  if (book == nullptr) {
    return StepResult::Failed("no bank book screen");
  }
  const std::string& what = a[0];
  if (what == "open" || what == "close") {
    book->LoadBankBook(what == "open");
    // LoadBankBook's effect is read back through IsOpen, and only for opening; a close is reported
    // as done without a check.
    return what == "open" && !book->IsOpen() ? StepResult::Failed("the bank book did not open")
                                             : StepResult::Done();
  }
  if (what == "deposit" || what == "withdraw") {
    const bool deposit = what == "deposit";
    // The order matters: the menu is loaded first, then the amount is typed, then the confirmation
    // is loaded and confirmed. None of these calls takes the amount, so the input field is the
    // only way it gets in.
    deposit ? book->LoadDepositMenu(true) : book->LoadWithdrawMenu(true);
    const engine::Ref<engine::InputField>& input =
        deposit ? book->inputDeposit : book->inputWithdraw;
    if (!input) {
      return StepResult::Failed("the bank book has no amount input");
    }
    input->SetText(a[1]);
    deposit ? book->LoadDepositConfirmation() : book->LoadWithDrawConfirmation();
    deposit ? book->ConfirmDeposit() : book->ConfirmWithdraw();
    // Done means that the calls were made. What became of the deposit or withdrawal is not looked
    // at here.
    return StepResult::Done();
  }
  if (what == "shop") {
    book->LoadBankBookShop(true);
    return StepResult::Done();
  }
  // exchange <index>: the reward row with that index.
  const std::optional<std::uint32_t> index = ParseCount(a[1]);
  // The shop is loaded before the rows are searched because a row counts only while its node is
  // active.
  book->LoadBankBookShop(true);
  for (const auto& row : book->poolItem) {
    if (row && row->node().activeSelf() && index && row->Index == static_cast<int>(*index)) {
      // The exchange is confirmed only after the row's own button took the press; a missing button
      // and a refused press end in the same message.
      if (!row->btnExchange || !row->btnExchange->Press()) {
        return StepResult::Failed("the grade is too low for this reward");
      }
      book->ConfirmExchange();
      return StepResult::Done();
    }
  }
  return StepResult::Failed("no such reward");
}

// "machine" only shows or hides the screen, while "spin", "golden" and "recharge" open it first if
// it is closed.
StepResult MachineStep(engine::Scene& scene, const std::string& name,
                       const std::vector<std::string>& a) {
  auto* machine = economy::GachaponManager::Instance(scene);
  if (machine == nullptr) {
    return StepResult::Failed("no slot machine screen");
  }
  if (name == "machine") {
    machine->ShowGachapon(a[0] == "open");
    return StepResult::Done();
  }
  if (!machine->IsOpen()) {
    machine->ShowGachapon(true);
  }
  if (name == "spin") {
    machine->StartGacha();
  } else if (name == "golden") {
    machine->StartGoldenGacha();
  } else {
    // ConfirmRechargeGacha takes no kind, so the choice between normal and golden is made solely
    // by which popup is asked for here.
    a[0] == "golden" ? machine->ShowRechargeGachaGoldenPopup() : machine->ShowRechargeGachaPopup();
    // Neither popup call has its result used, so a popup that stays hidden is the sign that
    // nothing can be recharged.
    if (!machine->rechargePopup || !machine->rechargePopup->activeSelf()) {
      return StepResult::Failed("no recharges left");
    }
    machine->ConfirmRechargeGacha();
  }
  return StepResult::Done();
}

StepResult MarkStep(engine::Scene& scene, const std::string& name,
                    const std::vector<std::string>& a) {
  auto* mark = economy::MarkManager::Instance(scene);
  if (mark == nullptr) {
    return StepResult::Failed("no love check screen");
  }
  if (!mark->IsOpen()) {
    mark->ShowMark(true);
    // ShowMark is asked to open the window, and a window that is still closed afterwards is
    // reported as not owned.
    if (!mark->IsOpen()) {
      return StepResult::Failed("the love check is not owned");
    }
  }
  if (name == "mark") {
    mark->SendMarkHeart();
    return StepResult::Done();
  }
  std::string text;
  // The command line was split into words, so they are joined again with single spaces: "see",
  // "you" becomes "see you".
  for (const std::string& word : a) {
    text += (text.empty() ? "" : " ") + word;
  }
  if (mark->markText) {
    mark->markText->SetText(text);
  }
  // Unlike "mark", "message" makes no send call of its own: it sets the text and then closes the
  // window, in that order.
  mark->ShowMark(false);
  return StepResult::Done();
}

}  // namespace

// Returns nullopt in two cases: bad arguments, with *error set to the usage line, and a name that
// is not handled here, with *error left as it was.
std::optional<Task> HeadlessClient::MakeEconomyTask(const CommandLine& command,
                                                    std::string* error) {
  const std::string& name = command.name;
  // The arguments are copied, and the lambdas below copy them again, because the steps run after
  // this call has returned. The scene is captured by reference and has to outlive the task.
  const std::vector<std::string> a = command.args;
  const auto usage = [&](const std::string& args) {
    *error = "usage: " + name + " " + args;
    return std::nullopt;
  };
  engine::Scene& scene = client_->scene();
  if (name == "bank") {
    const bool one = a.size() == 1 && (a[0] == "open" || a[0] == "close" || a[0] == "shop");
    // The number test asks whether a value was parsed, not whether it is non-zero, so "exchange 0"
    // passes and looks for the row with index 0.
    const bool two = a.size() == 2 &&
                     (a[0] == "deposit" || a[0] == "withdraw" || a[0] == "exchange") &&
                     ParseCount(a[1]);
    if (!one && !two) {
      return usage("open|close|shop|deposit <Dens>|withdraw <Dens>|exchange <reward index>");
    }
    return OneStep(name, [&scene, a] { return BankStep(scene, a); });
  }
  if (name == "machine" || name == "spin" || name == "golden" || name == "recharge") {
    const bool ok = name == "machine"    ? a.size() == 1 && (a[0] == "open" || a[0] == "close")
                    : name == "recharge" ? a.size() == 1 && (a[0] == "normal" || a[0] == "golden")
                                         : a.empty();
    if (!ok) {
      return usage(name == "machine" ? "open|close" : name == "recharge" ? "normal|golden" : "");
    }
    return OneStep(name, [&scene, name, a] { return MachineStep(scene, name, a); });
  }
  if (name == "mark" || name == "message") {
    // One comparison covers both commands: "mark" with words and "message" without any are the two
    // combinations that fail.
    if ((name == "mark") != a.empty()) {
      return usage(name == "mark" ? "" : "<text>");
    }
    return OneStep(name, [&scene, name, a] { return MarkStep(scene, name, a); });
  }
  return std::nullopt;
}

}  // namespace bloomlet::cli
