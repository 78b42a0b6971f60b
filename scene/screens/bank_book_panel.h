#pragma once

// The couple bank book. Node names, unique in the scene:
//
//   Canvas/Couple Bank Book     CoupleBankBookManager
//   Canvas/BankBook             the account (hidden until opened)
//     TxtBankTitle, TxtBankCustomer, TxtBankGrade, TxtBankExpiration,
//     TxtBankBalance, TxtMission1..3 with MissionCleared1..3
//     BtnBankDeposit, BtnBankWithdraw, BtnBankRewards, BtnBankClose
//     (each value text beside its label, the value's name + "Label")
//   Canvas/BankDeposit          InputBankDeposit, TxtDepositDens,
//                               TxtDepositAmount, BtnDepositConfirm,
//                               BtnDepositCancel
//   Canvas/BankWithdraw         InputBankWithdraw, TxtWithdrawDens,
//                               TxtWithdrawAmount, TxtWithdrawFee,
//                               BtnWithdrawConfirm, BtnWithdrawCancel
//   Canvas/BankShop             TxtBankShopGrade, BankRewardList (rows
//                               BankRewardRow with BtnBankExchange),
//                               BtnBankShopClose
//   Canvas/BankDepositPopup, BankWithdrawPopup, BankExchangePopup
//                               their text, Btn<popup>Yes and Btn<popup>No
//   MenuBox/BtnBankBook         opens the bank book

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::economy {
class CoupleBankBookManager;
}

namespace bloomlet::scene {

economy::CoupleBankBookManager& BuildBankBookPanel(engine::Node& canvas, engine::Node* menuBox);

}  // namespace bloomlet::scene
