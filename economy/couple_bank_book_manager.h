#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/i_couple_bank_book.h"

namespace bloomlet::engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

class BankRewardItem;

// The couple bank book: the account with its missions, deposits and
// withdrawals within their limits, and the reward shop.
class CoupleBankBookManager : public engine::Singleton<CoupleBankBookManager>,
                              public garden::ICoupleBankBook {
 public:
  static constexpr std::uint32_t kCoupleBankSN = 367;
  static constexpr std::uint32_t kMinimumDens = 10000;
  static constexpr std::uint32_t kMaximumDens = 10000000;
  static constexpr int kMissionCount = 3;

  std::uint8_t BankRank = 0;
  std::uint32_t CoupleBankSN = 0;
  std::array<std::uint8_t, kMissionCount> Req{};
  std::array<std::uint32_t, kMissionCount> ReqState{};
  const std::array<std::string, 5> rankText{"NORMAL", "CLASSIC", "PREMIER", "SPECIAL", "ROYAL"};
  // Den prices in the market are paid from the bank book.
  bool bUseBankBookDens = false;

  // The reward chosen for exchange.
  struct BankRewardStaging {
    std::string name;
    std::uint32_t sn = 0;
    std::uint32_t count = 0;
    std::uint32_t period = 0;
  };
  BankRewardStaging bankRewardStaging;

  // Scene references.
  engine::Ref<engine::Node> bankBookPanel;
  engine::Ref<engine::Node> shopPanel;
  engine::Ref<engine::Node> depositPanel;
  engine::Ref<engine::Node> withdrawPanel;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtCustomerInfo;
  engine::Ref<engine::Text> txtGrade;
  engine::Ref<engine::Text> txtExpiration;
  std::array<engine::Ref<engine::Text>, kMissionCount> txtMission;
  std::array<engine::Ref<engine::Node>, kMissionCount> clearedMark;
  engine::Ref<engine::Text> txtBalance;
  engine::Ref<engine::Button> btnGetRewards;
  engine::Ref<engine::Text> txtDepositCurrentDens;
  engine::Ref<engine::Text> txtDepositAmount;
  engine::Ref<engine::InputField> inputDeposit;
  engine::Ref<engine::Text> txtWithdrawCurrentDens;
  engine::Ref<engine::Text> txtWithdrawAmount;
  engine::Ref<engine::Text> txtWithdrawFee;
  engine::Ref<engine::InputField> inputWithdraw;
  engine::Ref<engine::Text> txtShopGrade;
  engine::Ref<engine::Node> depositPopup;
  engine::Ref<engine::Text> txtDepositPopup;
  engine::Ref<engine::Node> withdrawPopup;
  engine::Ref<engine::Text> txtWithdrawPopup;
  engine::Ref<engine::Node> exchangePopup;
  engine::Ref<engine::Text> txtExchangePopup;
  // The reward list's content and its spare rows' parent; rows are made from
  // the template.
  engine::Ref<engine::Node> rewardList;
  engine::Ref<engine::Node> poolParent;
  engine::Prefab rowTemplate;
  std::vector<engine::Ref<BankRewardItem>> poolItem;

  // Opens or closes the bank book.
  void LoadBankBook(bool isLoad);
  // Redraws the account view.
  void LoadBankBookData(bool alert);
  void ReceiveBankBookData(std::uint32_t dwCoupleBankSN, std::uint8_t byBankRank,
                           std::uint8_t by1stQReq, std::uint32_t dw1stQState,
                           std::uint8_t by2ndQReq, std::uint32_t dw2ndQState,
                           std::uint8_t by3rdQReq, std::uint32_t dw3rdQState) override;
  void UpdateBankBookDens() override;
  void RewardExchangeSuccess(std::uint32_t sn) override;
  std::uint8_t GetBankRank() const override { return BankRank; }

  void LoadBankBookShop(bool show);
  void LoadRewardExchangeConfirmation(const BankRewardItem& row);
  void ConfirmExchange();

  void LoadDepositMenu(bool show);
  void UpdateDepositDens();
  void LoadDepositConfirmation();
  void ConfirmDeposit();
  void LoadWithdrawMenu(bool show);
  void UpdateWithdrawDens();
  void LoadWithDrawConfirmation();
  void ConfirmWithdraw();

  static bool WithdrawDepositInRange(std::int64_t amount);
  // The input as a 32-bit number; 0 when it is not one.
  static std::int32_t ParseAmount(const std::string& input);
  // floor(rate × amount) in single precision, the rate of `rank`.
  static std::int64_t WithdrawFee(std::uint8_t rank, std::int32_t amount);
  static float FeeRate(std::uint8_t rank);
  // Item catalogue first, then management goods.
  bool GetCoupleBankRewardData(std::uint32_t sn, std::string& name, std::string& path,
                               std::string& fileName) const;
  std::string RankText(int rank) const;
  // The missions drawn in the account view, as shown ("Water plants (3/30)").
  bool AllMissionsCleared() const;
  bool IsOpen() const;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  void ShowMessage(const std::string& text) const;
  void DrawBalance();
  void ReturnRowsToPool();
  BankRewardItem* TakeRow();
  bool cleared_ = false;
};

}  // namespace bloomlet::economy
