// The headless client's market commands: the market as the screen shows it,
// purchases through the purchase panel, My Items rows and their buttons, and
// the couple bank check box.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/bloomlet-cli/headless_client.h"
#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "economy/market_tab_button.h"
#include "economy/purchase.h"
#include "engine/button.h"
#include "engine/clock.h"
#include "engine/dropdown.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/widget_driver.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"

namespace bloomlet::cli {

namespace {

// One table serves both directions: MakeMarketTask checks and translates the typed tab name with
// it, and TabName searches it backwards. A tab added here is accepted and reported at once, but
// the usage text has to be extended by hand.
const std::map<std::string, economy::MarketTab>& Tabs() {
  static const std::map<std::string, economy::MarketTab> tabs = {
      {"seed", economy::MarketTab::Seed},
      {"accessory", economy::MarketTab::Accessory},
      {"management", economy::MarketTab::Management},
      {"item", economy::MarketTab::Item}};
  return tabs;
}

// The pointer stays valid after the return because it points into a key of the static map. A tab
// without an entry gives "none".
const char* TabName(economy::MarketTab tab) {
  for (const auto& [name, value] : Tabs()) {
    if (value == tab) {
      return name.c_str();
    }
  }
  return "none";
}

// Takes a decimal number that fills the whole text and fits 32 bits: "4294967295" passes, while
// "4294967296", "12a" and the empty text give nullopt. The minus sign is tested separately because
// strtoul accepts "-1" and wraps it to a huge value.
std::optional<std::uint32_t> ParseSN(const std::string& text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || text[0] == '-' || end != text.c_str() + text.size() || value > 0xFFFFFFFFUL) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// Asks the whole hierarchy, so a button under a hidden parent counts as not shown. A null
// reference is simply not shown.
bool Shown(const engine::Ref<engine::Button>& button) {
  return button && button->node().activeInHierarchy();
}

Json RowJson(const economy::MarketItem& row) {
  Json buttons = Json::array();
  if (Shown(row.btnPurchase)) {
    buttons.push_back("buy");
  }
  if (Shown(row.btnUse)) {
    buttons.push_back("use");
  }
  if (Shown(row.btnUnuse)) {
    buttons.push_back("unuse");
  }
  // The row's own action has no visibility test here; it counts when enabled, the same condition
  // item-tap checks before it presses.
  if (row.btnAction && row.btnAction->enabled()) {
    buttons.push_back("tap");
  }
  return Json{{"sn", row.ItemSN},          {"name", row.nameText()}, {"text", row.costText()},
              {"badge", row.badgeShown()}, {"buttons", buttons},     {"node", row.node().name()}};
}

// Gives the first row with that SN, or nullptr. The row belongs to the market, so steps look it up
// again when they run instead of keeping the pointer from one step to the next.
economy::MarketItem* RowOf(economy::MarketManager& market, std::uint32_t sn) {
  for (economy::MarketItem* row : market.Rows()) {
    if (row->ItemSN == sn) {
      return row;
    }
  }
  return nullptr;
}

StepResult PressNode(engine::Scene& scene, const engine::Ref<engine::Button>& button,
                     const std::string& what) {
  // Tested ahead of the press so that the failure names the missing button in the user's words.
  if (!Shown(button)) {
    return StepResult::Failed("the row shows no " + what + " button");
  }
  // The button's full path is used, which ties the press to this row and lets the driver report
  // why it refused.
  const engine::DriveResult pressed = engine::PressButton(scene, button->node().Path());
  return pressed ? StepResult::Done() : StepResult::Failed(pressed.error);
}

// The node names' prefix of the current market.
std::string MarketPrefix(engine::Scene& scene) {
  // Whatever is not the secret market counts as the couple market, so callers make sure that a
  // market is there before they build a button name from this.
  return economy::CurrentMarket(scene) == economy::SecretMarketManager::Instance(scene) ? "Secret"
                                                                                        : "Couple";
}

// Wraps a function that finishes in a single call, with Done or Failed. The empty description and
// the zero timeout fit only such steps; one that may return Pending needs both, as in Buy.
Task OneStep(const std::string& command, std::function<StepResult()> run) {
  Task task{command, {}, Json::object()};
  task.steps.push_back(Step{"", 0, std::move(run)});
  return task;
}

// The option whose text starts with `choice` ("100" picks "100 Qty").
std::optional<int> OptionIndex(const engine::Dropdown& options, const std::string& choice) {
  const std::vector<std::string>& all = options.options();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The added space keeps a short number from matching a longer one: "10" does not pick "100
    // Qty", but "100" does. The plain comparison covers options that have no unit, and the first
    // match wins.
    if (all[i] == choice || all[i].rfind(choice + " ", 0) == 0) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

}  // namespace

// Hooks event output onto the markets that exist. The handlers keep this and the market as plain
// pointers, so both must outlive the last notification.
void HeadlessClient::ObserveMarkets() {
  engine::Scene& scene = client_->scene();
  std::vector<economy::MarketManager*> markets = {economy::CoupleMarketManager::Instance(scene),
                                                  economy::SecretMarketManager::Instance(scene)};
  for (economy::MarketManager* market : markets) {
    if (market == nullptr) {
      continue;
    }
    // Worked out now and captured as a flag, so the notice handler does not have to look the
    // market up again.
    const bool secret = market == economy::SecretMarketManager::Instance(scene);
    market->OnNotice.Add([this, secret](const std::string& text) {
      events_.Emit("market_notice", Json{{"text", text}, {"market", secret ? "secret" : "couple"}});
    });
    market->OnCurrencyValue.Add([this, market] {
      // Sends the texts as the labels hold them, not numbers; a label the market lacks is sent as
      // an empty text.
      events_.Emit("balances",
                   Json{{"dens", market->txtDens ? market->txtDens->text() : ""},
                        {"cash", market->txtCash ? market->txtCash->text() : ""},
                        {"bank", market->txtBankBookDens ? market->txtBankBookDens->text() : ""}});
    });
  }
}

// The first step moves the screen to the wanted mode and tab, the second reads back what is there.
// Whether the market is really open is left to the second step, since opening it is the first
// one's job.
Task HeadlessClient::MarketList(bool shop, economy::MarketTab tab) {
  Task task = OneStep("market", [this, shop, tab] {
    engine::Scene& scene = client_->scene();
    auto* garden = shell::GardenManager::Instance(scene);
    economy::MarketManager* market = economy::CurrentMarket(scene);
    if (garden == nullptr || market == nullptr) {
      return StepResult::Failed("no market on the screen");
    }
    // The Shop or My items button, then the tab.
    if (shop) {
      garden->ShowShop();
    } else {
      garden->ShowMyItems();
    }
    for (const engine::Ref<economy::MarketTabButton>& button : market->marketTabButton) {
      // A tab without a usable button is passed over without a failure. The result still tells the
      // truth, because MarketRowsStep reports the market's own current tab and not the requested
      // one.
      if (button && button->marketTab == tab && button->tabButton) {
        button->OnTap();
      }
    }
    return StepResult::Done();
  });
  task.steps.push_back(MarketRowsStep());
  return task;
}

// Builds the step that lists the rows. It writes through task_, the task being run, because the
// local Task it is added to is gone by the time the step is called.
Step HeadlessClient::MarketRowsStep() {
  return Step{"", 0, [this] {
                engine::Scene& scene = client_->scene();
                economy::MarketManager* market = economy::CurrentMarket(scene);
                if (market == nullptr || !market->IsShowing()) {
                  return StepResult::Failed("the market is not open");
                }
                Json rows = Json::array();
                for (const economy::MarketItem* row : market->Rows()) {
                  rows.push_back(RowJson(*row));
                }
                task_->result["mode"] =
                    market->marketShopItem == economy::MarketShopItem::Shop ? "shop" : "items";
                task_->result["tab"] = TabName(market->marketTab);
                task_->result["rows"] = rows;
                return StepResult::Done();
              }};
}

// Three steps that depend on their order: wait out the throttle, press the row's buy button, then
// choose and confirm in the panel. An option of "-" leaves the panel's choice as it stands.
Task HeadlessClient::Buy(std::uint32_t sn, const std::string& option) {
  Task task{"buy", {}, Json{{"sn", sn}, {"option", option}}};
  // As a player waits: the purchase panel drops a confirmation that comes
  // within 3 seconds of the last request.
  task.steps.push_back(Step{
      "the purchase throttle", kUiTimeoutSeconds, [this] {
        engine::Scene& scene = client_->scene();
        const auto* garden = shell::GardenManager::Instance(scene);
        const std::int64_t now = scene.clock().UnixSeconds();
        // With a throttle of 3 seconds and a garden time of 1000, the step stays pending up to
        // 1002 and is done at 1003. Without a garden there is nothing to wait for.
        return garden == nullptr || now - economy::Purchase::kThrottleSeconds >= garden->unixNow()
                   ? StepResult::Done()
                   : StepResult::Pending();
      }});
  task.steps.push_back(Step{
      "", 0, [this, sn] {
        engine::Scene& scene = client_->scene();
        economy::MarketManager* market = economy::CurrentMarket(scene);
        // Searched only when the step runs, so it sees the rows on the screen at that moment; a
        // closed market gives no row even if it still holds some.
        economy::MarketItem* row =
            market != nullptr && market->IsShowing() ? RowOf(*market, sn) : nullptr;
        if (row == nullptr) {
          return StepResult::Failed("no row " + std::to_string(sn) +
                                    " in the market on screen (list it with market shop <tab>)");
        }
        return PressNode(scene, row->btnPurchase, "buy");
      }});
  task.steps.push_back(Step{
      "the purchase panel", kUiTimeoutSeconds, [this, option] {
        engine::Scene& scene = client_->scene();
        economy::MarketManager* market = economy::CurrentMarket(scene);
        economy::Purchase* panel =
            market != nullptr && market->confirmPurchase ? market->confirmPurchase.get() : nullptr;
        // The panel may take a while to appear, so the step is asked again until it does or the
        // timeout ends it. A message box ends the wait early with its text as the reason.
        if (panel == nullptr || !panel->IsShowing()) {
          // A refusal of the row's own (the Queen Bee) shows a message box.
          return box_.shown ? StepResult::Failed("refused: " + box_.text) : StepResult::Pending();
        }
        engine::Dropdown* options = panel->dropdownSelection.get();
        // The choice matters only when the panel shows its drop-down; otherwise the option is
        // passed over and the purchase goes on.
        if (option != "-" && options != nullptr && options->node().activeInHierarchy()) {
          const std::optional<int> index = OptionIndex(*options, option);
          if (!index) {
            return StepResult::Failed("no option \"" + option + "\"");
          }
          // Set before the cost, quantity and period are read, so that the result describes the
          // chosen option.
          options->SetValue(*index);
        }
        // Recorded before the presses below, so the result keeps what the panel offered even when
        // one of them fails.
        task_->result["cost"] = panel->txtCost ? panel->txtCost->text() : "";
        task_->result["quantity"] = panel->itemQty;
        task_->result["period"] = panel->Period();
        const std::string prefix = MarketPrefix(scene);
        // Buy and Confirm are pressed within the same call, and a failed Buy returns before
        // Confirm is tried. Done means that both presses went through, not that the purchase was
        // granted.
        if (const engine::DriveResult buy =
                engine::PressButton(scene, "Btn" + prefix + "PurchaseBuy");
            !buy) {
          return StepResult::Failed(buy.error);
        }
        const engine::DriveResult confirm =
            engine::PressButton(scene, "Btn" + prefix + "PurchaseConfirm");
        return confirm ? StepResult::Done() : StepResult::Failed(confirm.error);
      }});
  return task;
}

// Turns a parsed command into a task whose work happens later, in its steps. There are two kinds
// of nullopt: wrong arguments also fill *error with a usage line, while a name that is not handled
// here leaves *error untouched.
std::optional<Task> HeadlessClient::MakeMarketTask(const CommandLine& command, std::string* error) {
  const std::string& name = command.name;
  const std::vector<std::string>& a = command.args;
  const auto usage = [&](const std::string& args) {
    *error = "usage: " + name + " " + args;
    return std::nullopt;
  };
  if (name == "market") {
    if (a.size() == 1 && a[0] == "close") {
      return OneStep(name, [this] {
        // Closing succeeds even when there is no market, so a script can send it at any point.
        if (economy::MarketManager* market = economy::CurrentMarket(client_->scene())) {
          market->ShowMarket(false);
        }
        return StepResult::Done();
      });
    }
    // The count is tested first, which makes reading a[0] and a[1] valid, and the tab is looked up
    // here so that the at() below cannot throw.
    if (a.size() != 2 || (a[0] != "shop" && a[0] != "items") || Tabs().count(a[1]) == 0) {
      return usage("<shop|items> <seed|accessory|management|item> | close");
    }
    return MarketList(a[0] == "shop", Tabs().at(a[1]));
  }
  if (name == "buy") {
    // A wrong number of arguments becomes nullopt just like a bad SN, so one test covers both.
    const auto sn = a.size() == 2 ? ParseSN(a[0]) : std::nullopt;
    if (!sn) {
      return usage("<SN> <option: 5, 100, 90, ... or - for none>");
    }
    return Buy(*sn, a[1]);
  }
  if (name == "item-tap" || name == "use" || name == "unuse") {
    const auto sn = a.size() == 1 ? ParseSN(a[0]) : std::nullopt;
    if (!sn) {
      return usage("<SN>");
    }
    const std::uint32_t good = *sn;
    return OneStep(name, [this, name, good] {
      engine::Scene& scene = client_->scene();
      economy::MarketManager* market = economy::CurrentMarket(scene);
      economy::MarketItem* row =
          market != nullptr && market->IsShowing() ? RowOf(*market, good) : nullptr;
      if (row == nullptr) {
        return StepResult::Failed("no row " + std::to_string(good) +
                                  " in the market on screen (list it with market items <tab>)");
      }
      if (name == "use") {
        return PressNode(scene, row->btnUse, "use");
      }
      if (name == "unuse") {
        return PressNode(scene, row->btnUnuse, "unuse");
      }
      // Only item-tap gets this far. It presses the action directly instead of by path, so the
      // enabled test has to be made here.
      if (!row->btnAction || !row->btnAction->enabled()) {
        return StepResult::Failed("the row of " + std::to_string(good) + " starts nothing");
      }
      row->btnAction->Press();
      return StepResult::Done();
    });
  }
  if (name == "bank-check") {
    if (!a.empty()) {
      return usage("");
    }
    return OneStep(name, [this] {
      engine::Scene& scene = client_->scene();
      economy::MarketManager* market = economy::CurrentMarket(scene);
      if (market == nullptr || !market->IsShowing()) {
        return StepResult::Failed("the market is not open");
      }
      const engine::DriveResult pressed =
          engine::PressButton(scene, "Btn" + MarketPrefix(scene) + "BankCheck");
      // Read after the press, so it gives the state the press led to; it is filled in even when
      // the press failed.
      task_->result["checked"] = market->checkOn && market->checkOn->activeSelf();
      return pressed ? StepResult::Done() : StepResult::Failed(pressed.error);
    });
  }
  return std::nullopt;
}

}  // namespace bloomlet::cli
