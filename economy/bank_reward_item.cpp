/*
 * Passes a press on a shop row to the bank book, which stages the row.
 */
#include "economy/bank_reward_item.h"

#include "economy/couple_bank_book_manager.h"

namespace bloomlet::economy {

void BankRewardItem::RedeemReward() {
  if (auto* book = CoupleBankBookManager::Instance(scene())) {
    book->LoadRewardExchangeConfirmation(*this);
  }
}

}  // namespace bloomlet::economy
