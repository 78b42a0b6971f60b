/*
 * Builds the couple bank book's windows on the canvas and wires them to the one manager that
 * drives them: the account, deposit, withdraw and reward shop windows, then three yes/no popups.
 * Each window starts hidden, and the builders store its node and the texts, inputs and buttons
 * that change in the manager's fields. Buttons call the manager's Load, Confirm and Update
 * methods, except a popup's No, which hides its own window. The popups are made last so that they
 * lie over the windows that lead to them.
 */
#include "scene/screens/bank_book_panel.h"

#include <functional>
#include <string>

#include "economy/bank_reward_item.h"
#include "economy/couple_bank_book_manager.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

constexpr ButtonStyle kAction = Fitted({150, 44}, Look::Primary, 17);
constexpr ButtonStyle kCancel = Fitted({150, 44}, Look::Secondary, 17);
// Narrower than kAction so that four fit in the account's bottom row: at x -217, -72, 72 and 217
// the centres are 144 or 145 apart, which leaves 12 or 13 between buttons 132 wide.
constexpr ButtonStyle kSmall = Fitted({132, 44}, Look::Primary, 17);
constexpr ButtonStyle kSmallCancel = Fitted({132, 44}, Look::Secondary, 17);
constexpr TextStyle kLine{18, kInk, engine::Text::Alignment::Left, 560};
// The wrap width equals the 200 between a label and its value in LabelledValue, so a long label
// wraps before it reaches the value.
constexpr TextStyle kFieldLabel{18, kSoftInk, engine::Text::Alignment::Left, 200};
// In the account a value starts at -280 + 200 = -80 and wraps by 220, inside the window's right
// edge at 320.
constexpr TextStyle kFieldValue{18, kInk, engine::Text::Alignment::Left, 300};

// A labelled value: the label at `x`, the value 200 to its right.
engine::Text& LabelledValue(engine::Node& panel, const std::string& name, const std::string& label,
                            engine::Vec2 at, const TextStyle& value = kFieldValue) {
  AddText(panel, name + "Label", at, kFieldLabel, label);
  return AddText(panel, name, {at.x + 200, at.y}, value);
}

// Makes a hidden, centred window. AddShade must come after AddBackdrop: each goes to the first
// place among the siblings, so the later one lies lowest and the panel stays undimmed.
engine::Node& Window(engine::Node& canvas, const std::string& name, engine::Vec2 size) {
  engine::Node& window = AddNode(canvas, name, kCanvasCentre, false);
  AddBackdrop(window, "Panel", {0, 0}, size, "Sprites/UI/panel");
  AddShade(window);
  return window;
}

// A yes/no popup with its text.
engine::Text& Popup(engine::Node& canvas, const std::string& name, engine::Ref<engine::Node>& popup,
                    std::function<void()> yes) {
  engine::Node& window = Window(canvas, name, {520, 240});
  // The window goes out through `popup` and the text through the return value, so one call fills
  // both of the manager's fields.
  popup = &window;
  engine::Text& text =
      AddText(window, "Txt" + name, {0, 40}, {18, kInk, engine::Text::Alignment::Center, 480});
  // Yes runs just the given action and does not hide the window here, unlike No.
  AddButton(window, "Btn" + name + "Yes", {-90, -70}, kAction, "Yes").onClick.Add(std::move(yes));
  AddButton(window, "Btn" + name + "No", {90, -70}, kCancel, "No").onClick.Add([&window] {
    window.SetActive(false);
  });
  return text;
}

void BuildAccount(engine::Node& canvas, economy::CoupleBankBookManager& book) {
  engine::Node& panel = Window(canvas, "BankBook", {640, 520});
  book.bankBookPanel = &panel;
  book.txtTitle = &AddText(panel, "TxtBankTitle", {0, 220}, {24, kInk});
  book.txtCustomerInfo = &LabelledValue(panel, "TxtBankCustomer", "Account number", {-280, 170});
  book.txtGrade = &LabelledValue(panel, "TxtBankGrade", "Grade", {-280, 140});
  book.txtExpiration = &LabelledValue(panel, "TxtBankExpiration", "Time left", {-280, 110});
  book.txtBalance = &LabelledValue(panel, "TxtBankBalance", "Balance (Dens)", {-280, 76},
                                   {22, kInk, engine::Text::Alignment::Left, 300});
  AddText(panel, "TxtBankMissions", {-280, 30}, kFieldLabel, "Missions");
  for (int slot = 0; slot < economy::CoupleBankBookManager::kMissionCount; ++slot) {
    const std::string n = std::to_string(slot + 1);
    // Slots count from 0 and names from 1: slot 0 is TxtMission1 at y -2, slot 2 is TxtMission3 at
    // -2 - 72 = -74.
    const float y = -2 - 36.0F * static_cast<float>(slot);
    book.txtMission[slot] = &AddText(panel, "TxtMission" + n, {-280, y}, kLine);
    // Keeps the mark's node rather than its text, so the whole mark can be switched on and off. It
    // is built active.
    book.clearedMark[slot] =
        &AddText(panel, "MissionCleared" + n, {260, y}, {18, kInk}, "Cleared").node();
  }
  AddButton(panel, "BtnBankDeposit", {-217, -180}, kSmall, "Deposit").onClick.Add([&book] {
    book.LoadDepositMenu(true);
  });
  AddButton(panel, "BtnBankWithdraw", {-72, -180}, kSmall, "Withdraw").onClick.Add([&book] {
    book.LoadWithdrawMenu(true);
  });
  // The one button of this row whose pointer is kept, so that the manager can reach it later.
  book.btnGetRewards = &AddButton(panel, "BtnBankRewards", {72, -180}, kSmall, "Rewards");
  book.btnGetRewards->onClick.Add([&book] { book.LoadBankBookShop(true); });
  // No size is passed, since the button already has a hit area and AddTooltip would ignore it.
  AddTooltip(book.btnGetRewards->node(), "Clear all three missions to choose a reward");
  AddButton(panel, "BtnBankClose", {217, -180}, kSmallCancel, "Close").onClick.Add([&book] {
    book.LoadBankBook(false);
  });
}

void BuildMoneyPanels(engine::Node& canvas, economy::CoupleBankBookManager& book) {
  engine::Node& deposit = Window(canvas, "BankDeposit", {520, 300});
  book.depositPanel = &deposit;
  AddText(deposit, "TxtDepositHeading", {0, 115}, {22, kInk}, "Deposit");
  book.txtDepositCurrentDens = &LabelledValue(deposit, "TxtDepositDens", "Your Dens", {-200, 75});
  book.inputDeposit = &AddInputField(deposit, "InputBankDeposit", {0, 25}, {300, 40}, "Dens");
  book.inputDeposit->SetContentType(engine::InputField::ContentType::IntegerNumber);
  // The typed text is not passed on, because UpdateDepositDens takes no argument; inputDeposit is
  // therefore stored before this handler is added.
  book.inputDeposit->onValueChanged.Add([&book](const std::string&) { book.UpdateDepositDens(); });
  book.txtDepositAmount = &LabelledValue(deposit, "TxtDepositAmount", "To deposit", {-200, -25});
  // Fixed words: the builder puts no range on the input itself. The withdraw window repeats the
  // same range, so the two texts need to change together.
  AddText(deposit, "TxtDepositLimits", {0, -55}, {15, kSoftInk}, "10,000 to 10,000,000 Dens");
  AddButton(deposit, "BtnDepositConfirm", {-90, -100}, kAction, "Deposit").onClick.Add([&book] {
    book.LoadDepositConfirmation();
  });
  AddButton(deposit, "BtnDepositCancel", {90, -100}, kCancel, "Cancel").onClick.Add([&book] {
    book.LoadDepositMenu(false);
  });

  // Laid out like the deposit window but 20 taller, which makes room for the fee line under the
  // amount.
  engine::Node& withdraw = Window(canvas, "BankWithdraw", {520, 320});
  book.withdrawPanel = &withdraw;
  AddText(withdraw, "TxtWithdrawHeading", {0, 125}, {22, kInk}, "Withdraw");
  book.txtWithdrawCurrentDens =
      &LabelledValue(withdraw, "TxtWithdrawDens", "Your Dens", {-200, 85});
  book.inputWithdraw = &AddInputField(withdraw, "InputBankWithdraw", {0, 35}, {300, 40}, "Dens");
  book.inputWithdraw->SetContentType(engine::InputField::ContentType::IntegerNumber);
  book.inputWithdraw->onValueChanged.Add(
      [&book](const std::string&) { book.UpdateWithdrawDens(); });
  book.txtWithdrawAmount =
      &LabelledValue(withdraw, "TxtWithdrawAmount", "To withdraw", {-200, -12});
  book.txtWithdrawFee = &LabelledValue(withdraw, "TxtWithdrawFee", "Fee", {-200, -40});
  AddText(withdraw, "TxtWithdrawLimits", {0, -68}, {15, kSoftInk}, "10,000 to 10,000,000 Dens");
  AddButton(withdraw, "BtnWithdrawConfirm", {-90, -110}, kAction, "Withdraw").onClick.Add([&book] {
    book.LoadWithDrawConfirmation();
  });
  AddButton(withdraw, "BtnWithdrawCancel", {90, -110}, kCancel, "Cancel").onClick.Add([&book] {
    book.LoadWithdrawMenu(false);
  });
}

void BuildShop(engine::Node& canvas, economy::CoupleBankBookManager& book) {
  engine::Node& shop = Window(canvas, "BankShop", {640, 600});
  book.shopPanel = &shop;
  AddText(shop, "TxtBankShopTitle", {0, 268}, {24, kInk}, "Bank Book Rewards");
  book.txtShopGrade = &LabelledValue(shop, "TxtBankShopGrade", "Your grade", {-280, 234});
  // The rows stand centred on the list, between the grade and Close.
  engine::Node& list = AddNode(shop, "BankRewardList", {0, -14});
  // One column of rows, each taking 38 + 4 = 42 in height. The list's y of -14 is the midpoint
  // between the grade at 234 and Close at -262.
  list.AddComponent<engine::GridLayout>(engine::Vec2{600, 38}, engine::Vec2{0, 4}, 1);
  book.rewardList = &list;
  book.poolParent = &AddNode(shop, "BankRewardPool", {}, false);
  // Runs once for each row made from the prefab. It captures nothing, so it depends on no local of
  // this builder; the manager has to fill in the picture and words.
  book.rowTemplate = engine::Prefab("BankRewardRow", [](engine::Node& row) {
    auto& item = row.AddComponent<economy::BankRewardItem>();
    item.image = &AddNode(row, "Image", {-270, 0}).AddComponent<engine::Image>();
    item.image->SetSize({32, 32});
    // Places are measured from the row's centre, so a 600 wide row runs from -300 to 300 and the
    // Exchange button covers 160 to 280.
    item.txtName = &AddText(row, "TxtName", {-240, 0}, {16, kInk, engine::Text::Alignment::Left});
    item.txtGrade = &AddText(row, "TxtGrade", {60, 0}, {16, kSoftInk});
    item.btnExchange = &AddButton(row, "BtnBankExchange", {220, 0},
                                  Fitted({120, 34}, Look::Primary, 15), "Exchange");
    // Bound to the row's own component when the row is built, so adding it again when the row
    // shows another reward would redeem twice on one press.
    item.btnExchange->onClick.Add([&item] { item.RedeemReward(); });
  });
  AddButton(shop, "BtnBankShopClose", {0, -262}, kCancel, "Close").onClick.Add([&book] {
    book.LoadBankBookShop(false);
  });
}

}  // namespace

economy::CoupleBankBookManager& BuildBankBookPanel(engine::Node& canvas, engine::Node* menuBox) {
  auto& book = AddNode(canvas, "Couple Bank Book").AddComponent<economy::CoupleBankBookManager>();
  BuildAccount(canvas, book);
  BuildMoneyPanels(canvas, book);
  BuildShop(canvas, book);
  // Popup writes depositPopup itself and returns the text, so this one statement sets two fields.
  // The same holds for the two popups below.
  book.txtDepositPopup =
      &Popup(canvas, "BankDepositPopup", book.depositPopup, [&book] { book.ConfirmDeposit(); });
  book.txtWithdrawPopup =
      &Popup(canvas, "BankWithdrawPopup", book.withdrawPopup, [&book] { book.ConfirmWithdraw(); });
  book.txtExchangePopup =
      &Popup(canvas, "BankExchangePopup", book.exchangePopup, [&book] { book.ConfirmExchange(); });
  // Without a menu box the windows are still built, but no button here opens the book. At y -90
  // the entry continues the menu's steps of 60 after those at 30 and -30.
  if (menuBox != nullptr) {
    AddButton(*menuBox, "BtnBankBook", {0, -90}, Fitted({150, 44}, Look::Secondary, 17),
              "Bank book")
        .onClick.Add([&book] { book.LoadBankBook(true); });
  }
  return book;
}

}  // namespace bloomlet::scene
