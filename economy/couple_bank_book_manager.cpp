/*
 * Drives the couple bank book's panels: balance, grade, missions, deposits, withdrawals and the
 * reward shop. ReceiveBankBookData stores the grade and mission progress in members, while the
 * balance is read from the garden manager at each draw. Deposits and withdrawals run in three
 * steps: the menu call clears the input, the confirmation call shows the parsed amount, and the
 * confirm call parses the input again and checks its range before sending. A reward goes from a
 * shop row into `bankRewardStaging`, which feeds both the request and the success message.
 */
#include "economy/couple_bank_book_manager.h"

#include <charconv>
#include <cmath>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_menu_manager.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "data/components/auxiliary_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "economy/bank_reward_item.h"
#include "engine/button.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::economy {

namespace {

// Indexed by bank rank, counted from 0: rank 0 pays 30 percent and rank 4 pays 10 percent.
constexpr std::array<float, 5> kFeeRates{0.30F, 0.25F, 0.20F, 0.15F, 0.10F};

// An unset reference is skipped, so callers need not check each label before writing to it.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

void Show(const engine::Ref<engine::Node>& node, bool show) {
  if (node) {
    node->SetActive(show);
  }
}

std::string Grouped(std::int64_t value) {
  return engine::FormatGrouped(value);
}

std::string InputText(const engine::Ref<engine::InputField>& input) {
  return input ? input->text() : std::string();
}

std::uint32_t UserDen(const engine::Scene& scene) {
  const auto* profile = access::DZServerInfo::Instance(scene);
  if (profile == nullptr) {
    return 0;
  }
  // The lock is held until the return value has been built, so the field is read under it. The
  // same holds for the string copy in UserName.
  const auto lock = profile->Lock();
  return profile->userInfo.dwUserDen;
}

std::string UserName(const engine::Scene& scene) {
  const auto* profile = access::DZServerInfo::Instance(scene);
  if (profile == nullptr) {
    return {};
  }
  const auto lock = profile->Lock();
  return profile->userInfo.szUserName;
}

}  // namespace

// Registers this object as the scene's ICoupleBankBook. OnDestroyed must withdraw the same
// pointer, or the scene would keep one to a dead object.
void CoupleBankBookManager::OnAwake() {
  scene().Provide<garden::ICoupleBankBook>(this);
}

void CoupleBankBookManager::OnDestroyed() {
  scene().Withdraw<garden::ICoupleBankBook>(this);
}

void CoupleBankBookManager::ShowMessage(const std::string& text) const {
  scene().Use<access::IMessageBox>(
      [&text](access::IMessageBox& box) { box.ShowMessage(text, true); });
}

bool CoupleBankBookManager::IsOpen() const {
  return bankBookPanel && bankBookPanel->activeSelf();
}

// Takes a signed rank because shop rows pass `grade - 1`, which is -1 for grade 0. Ranks outside
// the list give empty text.
std::string CoupleBankBookManager::RankText(int rank) const {
  return rank >= 0 && rank < static_cast<int>(rankText.size()) ? rankText[rank] : std::string();
}

float CoupleBankBookManager::FeeRate(std::uint8_t rank) {
  return rank < kFeeRates.size() ? kFeeRates[rank] : 0.0F;
}

// Both limits are themselves allowed.
bool CoupleBankBookManager::WithdrawDepositInRange(std::int64_t amount) {
  return amount >= kMinimumDens && amount <= kMaximumDens;
}

// The whole input must be one number that fits 32 bits. "12a", "+5", an empty text and an
// overflowing number all give 0, while "-5" gives -5, so callers must still check the range.
std::int32_t CoupleBankBookManager::ParseAmount(const std::string& input) {
  std::int32_t value = 0;
  const char* end = input.data() + input.size();
  const auto [ptr, error] = std::from_chars(input.data(), end, value);
  return error == std::errc() && ptr == end ? value : 0;
}

// The fee is rounded down to whole Dens: at rank 1, an amount of 10,001 gives 2,500.25 and so a
// fee of 2,500.
std::int64_t CoupleBankBookManager::WithdrawFee(std::uint8_t rank, std::int32_t amount) {
  const float fee = FeeRate(rank) * static_cast<float>(amount);
  return static_cast<std::int64_t>(std::floor(fee));
}

// Opening closes the menu and resets the action state before ownership is checked, so both happen
// even when the player has no bank book and only gets the message.
void CoupleBankBookManager::LoadBankBook(bool isLoad) {
  if (!isLoad) {
    Show(bankBookPanel, false);
    return;
  }
  scene().Use<access::IMenuManager>([](access::IMenuManager& menu) { menu.CloseMenu(); });
  scene().Use<access::IActionManager>([](access::IActionManager& a) { a.ResetActionState(); });
  auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr || !garden->gardenInfo.IsHaveCoupleBank) {
    ShowMessage("Please purchase Couple Bank Book from Shop before using this feature.");
    return;
  }
  Show(bankBookPanel, true);
  // Draws the values already held, then asks for new ones. The panel must be active by the time
  // they arrive, because ReceiveBankBookData redraws only an open book.
  LoadBankBookData(true);
  scene().Use<garden::IGardenRequests>(
      [](garden::IGardenRequests& requests) { requests.SendRequestCoupleBankInfo(0); });
}

void CoupleBankBookManager::DrawBalance() {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  SetText(txtBalance, Grouped(garden != nullptr ? garden->gardenInfo.dwCoupleBankDen : 0));
}

// Redraws the main panel from the stored state and recomputes `cleared_`, which AllMissionsCleared
// reports. It has to run after the rank or progress changes, or that answer goes stale. `alert`
// only controls the message, not the button.
void CoupleBankBookManager::LoadBankBookData(bool alert) {
  const auto* garden = garden::GardenServerManager::Instance(scene());
  SetText(txtTitle, engine::FormatText("{0}'s Couple Bank Book", {UserName(scene())}));
  SetText(txtCustomerInfo, std::to_string(CoupleBankSN));
  if (BankRank < rankText.size()) {
    SetText(txtGrade, rankText[BankRank]);
  }
  // Stays 0 when the garden is absent or holds no bank book item. If several match, the last one
  // counts.
  std::uint32_t hours = 0;
  if (garden != nullptr) {
    for (const auto& item : garden->myItem) {
      if (item.dwItemSN == kCoupleBankSN) {
        hours = item.dwRemainHour;
      }
    }
  }
  SetText(txtExpiration, engine::FormatText("{0} Hour", {std::to_string(hours)}));
  DrawBalance();
  const auto* missions = data::GardenBankMissionData::Instance(scene());
  int clearedCount = 0;
  for (int slot = 0; slot < kMissionCount; ++slot) {
    // Slots count from 0 but mission tiers from 1, so slot 0 reads tier 1. `Req[slot]` picks the
    // description within the tier, and that description together with the rank then finds the
    // required amount.
    const std::string text =
        missions != nullptr ? missions->GetGardenBankMission(slot + 1, Req[slot]) : std::string();
    const std::int64_t required =
        missions != nullptr ? missions->GetGardenBankMissionRequirement(text, BankRank) : 0;
    // Reaching the amount exactly is enough: 5 of 5 is cleared.
    const bool cleared = ReqState[slot] >= required;
    clearedCount += cleared ? 1 : 0;
    SetText(txtMission[slot],
            engine::FormatText("{0} ({1}/{2})",
                               {text, std::to_string(ReqState[slot]), std::to_string(required)}));
    Show(clearedMark[slot], cleared);
  }
  // The reward button opens only when every slot is cleared.
  cleared_ = clearedCount == kMissionCount;
  if (btnGetRewards) {
    btnGetRewards->SetInteractable(cleared_);
  }
  if (cleared_ && alert) {
    ShowMessage("You've cleared all the conditions. Select the reward you want!");
  }
}

bool CoupleBankBookManager::AllMissionsCleared() const {
  return cleared_;
}

void CoupleBankBookManager::ReceiveBankBookData(std::uint32_t dwCoupleBankSN,
                                                std::uint8_t byBankRank, std::uint8_t by1stQReq,
                                                std::uint32_t dw1stQState, std::uint8_t by2ndQReq,
                                                std::uint32_t dw2ndQState, std::uint8_t by3rdQReq,
                                                std::uint32_t dw3rdQState) {
  // The state is stored even while the book is closed, so the next LoadBankBook can draw it at
  // once.
  CoupleBankSN = dwCoupleBankSN;
  BankRank = byBankRank;
  Req = {by1stQReq, by2ndQReq, by3rdQReq};
  ReqState = {dw1stQState, dw2ndQState, dw3rdQState};
  if (IsOpen()) {
    LoadBankBookData(true);
  }
}

// Refreshes the balance and the player's Dens in both the deposit and withdraw menus, whichever is
// showing. The missions are left alone, so no message appears.
void CoupleBankBookManager::UpdateBankBookDens() {
  if (!IsOpen()) {
    return;
  }
  DrawBalance();
  SetText(txtDepositCurrentDens, Grouped(UserDen(scene())));
  SetText(txtWithdrawCurrentDens, Grouped(UserDen(scene())));
}

// Looks the number up among the items first and then the management goods, so an item wins if both
// know it. When neither does, the three outputs keep what the caller put in them.
bool CoupleBankBookManager::GetCoupleBankRewardData(std::uint32_t sn, std::string& name,
                                                    std::string& path,
                                                    std::string& fileName) const {
  const int key = static_cast<int>(sn);
  if (const auto* items = data::ItemData::Instance(scene())) {
    if (const auto* item = items->GetItemCSVData(key)) {
      name = item->name;
      fileName = item->fileName;
      path = "Sprites/Items/" + fileName;
      return true;
    }
  }
  if (const auto* goods = data::ManagementData::Instance(scene())) {
    if (const auto* good = goods->GetManagementCSVData(key)) {
      name = good->name;
      fileName = good->fileName;
      path = "Sprites/Managements/" + fileName;
      return true;
    }
  }
  Log::Error("[Bank Reward Item] Unable to find CSV Data (" + std::to_string(sn) + ")");
  return false;
}

// Hiding a row is what marks it free, since TakeRow reuses inactive rows. The nodes stay in
// `poolItem`.
void CoupleBankBookManager::ReturnRowsToPool() {
  for (auto& row : poolItem) {
    if (row) {
      row->node().SetActive(false);
    }
  }
}

// Reuses the first hidden row, and makes a new one from the template only when none is free.
// `rewardList` must be set, as it is dereferenced here; LoadBankBookShop checks it beforehand.
BankRewardItem* CoupleBankBookManager::TakeRow() {
  for (auto& row : poolItem) {
    if (row && !row->node().activeSelf()) {
      row->node().SetActive(true);
      return row.get();
    }
  }
  engine::Node& node = rowTemplate.Instantiate(*rewardList);
  auto* row = node.GetComponent<BankRewardItem>();
  if (row == nullptr) {
    Log::Error("[Couple Bank Book Manager] Unable to get Bank Reward Item Component!");
    // Without the component the new node cannot serve as a row, so it is destroyed rather than
    // left in the list.
    scene().Destroy(node);
    return nullptr;
  }
  poolItem.emplace_back(row);
  return row;
}

void CoupleBankBookManager::LoadBankBookShop(bool show) {
  Show(shopPanel, show);
  if (!show) {
    return;
  }
  SetText(txtShopGrade, RankText(BankRank));
  if (!rewardList) {
    Log::Error("[Market Manager] Shop Scroll is not setup!");
    return;
  }
  if (!poolParent) {
    Log::Error("[Market Manager] Pool Parent is not setup!");
    return;
  }
  // Rows from the last opening must be hidden first. Otherwise TakeRow would find none free and
  // add a second set below them.
  ReturnRowsToPool();
  const auto* rewards = data::GardenBankRewardData::Instance(scene());
  if (rewards == nullptr) {
    return;
  }
  for (const auto& entry : rewards->gardenBankRewardCSVData) {
    BankRewardItem* row = TakeRow();
    if (row == nullptr) {
      return;
    }
    row->Index = entry.index;
    row->sn = entry.sn;
    row->grade = entry.grade;
    row->Period = entry.period;
    row->Count = entry.count;
    std::string name = entry.name;
    std::string path;
    std::string fileName;
    if (GetCoupleBankRewardData(static_cast<std::uint32_t>(entry.sn), name, path, fileName) &&
        row->image) {
      row->image->SetSprite(scene().resources().LoadSprite(path));
    }
    // The reward table's own name takes precedence, and the catalogue name fills in when it is
    // empty.
    row->name = entry.name.empty() ? name : entry.name;
    SetText(row->txtName, row->name);
    SetText(row->txtGrade, engine::FormatText("{0} and Up", {RankText(entry.grade - 1)}));
    if (row->btnExchange) {
      // Table grades start at 1 and ranks at 0: a reward of grade 3 needs rank 2 or higher.
      row->btnExchange->SetInteractable(static_cast<int>(BankRank) >= entry.grade - 1);
    }
  }
}

void CoupleBankBookManager::LoadRewardExchangeConfirmation(const BankRewardItem& row) {
  if (!exchangePopup || !txtExchangePopup) {
    return;
  }
  // Copies the row's values, so the pending exchange does not depend on the row, which the pool
  // may refill.
  bankRewardStaging = {row.name, static_cast<std::uint32_t>(row.sn),
                       static_cast<std::uint32_t>(row.Count),
                       static_cast<std::uint32_t>(row.Period)};
  txtExchangePopup->SetText(engine::FormatText(
      "Would you like to exchange {0}?\nYour grade will be back to Normal grade when you exchange "
      "rewards in Royal grade.",
      {row.name}));
  Show(exchangePopup, true);
}

// Sends what LoadRewardExchangeConfirmation staged last, so that call has to come first.
void CoupleBankBookManager::ConfirmExchange() {
  Show(exchangePopup, false);
  const BankRewardStaging staged = bankRewardStaging;
  scene().Use<garden::IGardenRequests>([&staged](garden::IGardenRequests& requests) {
    requests.SendRequestRewardCoupleBank(staged.sn, staged.count, staged.period);
  });
}

void CoupleBankBookManager::RewardExchangeSuccess(std::uint32_t sn) {
  LoadBankBookShop(false);
  // The staged name is used only if it belongs to the exchanged reward. Otherwise, or when it is
  // empty, the catalogues supply one.
  std::string name = bankRewardStaging.sn == sn ? bankRewardStaging.name : std::string();
  if (name.empty()) {
    std::string path;
    std::string fileName;
    GetCoupleBankRewardData(sn, name, path, fileName);
  }
  ShowMessage(engine::FormatText("You have successfully exchanged {0}.", {name}));
}

// Each opening starts with an empty input and amount, so nothing typed earlier carries over.
void CoupleBankBookManager::LoadDepositMenu(bool show) {
  Show(depositPanel, show);
  if (!show) {
    return;
  }
  SetText(txtDepositCurrentDens, Grouped(UserDen(scene())));
  if (inputDeposit) {
    inputDeposit->SetTextWithoutNotify("");
  }
  SetText(txtDepositAmount, "");
}

void CoupleBankBookManager::UpdateDepositDens() {
  const std::string input = InputText(inputDeposit);
  // An empty input leaves the label blank, while text that is not a number shows as the amount 0.
  SetText(txtDepositAmount, input.empty() ? std::string() : Grouped(ParseAmount(input)));
}

// Only an empty input stops the popup. The range is checked later, in ConfirmDeposit.
void CoupleBankBookManager::LoadDepositConfirmation() {
  const std::string input = InputText(inputDeposit);
  if (input.empty()) {
    return;
  }
  SetText(txtDepositPopup,
          engine::FormatText("Confirm deposit {0} Dens?", {Grouped(ParseAmount(input))}));
  Show(depositPopup, true);
}

void CoupleBankBookManager::ConfirmDeposit() {
  Show(depositPopup, false);
  Show(depositPanel, false);
  // The popup passes no amount along, so the input is parsed again. Hiding the panel does not
  // clear it; only LoadDepositMenu does.
  const std::int32_t amount = ParseAmount(InputText(inputDeposit));
  // Must come before the cast to unsigned below, where -5 would turn into 4,294,967,291.
  if (!WithdrawDepositInRange(amount)) {
    ShowMessage("You can only deposit between 10,000 and 10,000,000 Dens.");
    return;
  }
  scene().Use<garden::IGardenRequests>([amount](garden::IGardenRequests& requests) {
    requests.SendRequestDepositDen(static_cast<std::uint32_t>(amount));
  });
}

void CoupleBankBookManager::LoadWithdrawMenu(bool show) {
  Show(withdrawPanel, show);
  if (!show) {
    return;
  }
  SetText(txtWithdrawCurrentDens, Grouped(UserDen(scene())));
  if (inputWithdraw) {
    inputWithdraw->SetTextWithoutNotify("");
  }
  SetText(txtWithdrawAmount, "");
  // The fee shows 0 rather than a blank while no amount is entered, as in UpdateWithdrawDens.
  SetText(txtWithdrawFee, "0");
}

void CoupleBankBookManager::UpdateWithdrawDens() {
  const std::string input = InputText(inputWithdraw);
  if (input.empty()) {
    SetText(txtWithdrawAmount, "");
    SetText(txtWithdrawFee, "0");
    return;
  }
  const std::int32_t amount = ParseAmount(input);
  SetText(txtWithdrawAmount, Grouped(amount));
  // This fee is for display. ConfirmWithdraw sends the entered amount alone, without the fee.
  SetText(txtWithdrawFee, Grouped(WithdrawFee(BankRank, amount)));
}

// Shows the amount as entered, with no fee taken off; as with deposits, limits wait until the
// confirm step.
void CoupleBankBookManager::LoadWithDrawConfirmation() {
  const std::string input = InputText(inputWithdraw);
  if (input.empty()) {
    return;
  }
  SetText(txtWithdrawPopup,
          engine::FormatText("Confirm withdraw {0} Dens?", {Grouped(ParseAmount(input))}));
  Show(withdrawPopup, true);
}

void CoupleBankBookManager::ConfirmWithdraw() {
  Show(withdrawPopup, false);
  Show(withdrawPanel, false);
  const std::int32_t amount = ParseAmount(InputText(inputWithdraw));
  // Unreadable input parses to 0 and ends here with the message, so no request is sent.
  if (!WithdrawDepositInRange(amount)) {
    ShowMessage("You can only withdraw between 10,000 and 10,000,000 Dens.");
    return;
  }
  scene().Use<garden::IGardenRequests>([amount](garden::IGardenRequests& requests) {
    requests.SendRequestWithdrawDen(static_cast<std::uint32_t>(amount));
  });
}

}  // namespace bloomlet::economy
