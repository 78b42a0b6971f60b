// The couple bank book: the account (102), deposits (103), withdrawals (104)
// and reward exchanges (105).

#include "garden_protocol/couple_bank_handlers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_couple_bank_book.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/couple_bank_rates.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/mark_bank_gacha_messages.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kMovedByMe = 1;
constexpr std::uint32_t kOneTouchSN = 294;

// The lambda holds knownText and prefix as bare pointers, so they must live as long as it does;
// the callers here pass string literals. Only the one known code gets its own sentence, and any
// other is shown as prefix plus number.
void ShowRefusal(GardenServerManager& garden, const GardenMessage& message, std::uint8_t result,
                 std::uint8_t knownCode, const char* knownText, const char* prefix) {
  garden.Apply(message, [&garden, result, knownCode, knownText, prefix] {
    garden.ShowMessage(result == knownCode ? knownText : WithCode(prefix, result), true);
  });
}

// The purse moved by `change` Dens, kept inside what a dword holds.
void ChangeUserDen(const GardenServerManager& garden, std::int64_t change) {
  access::DZServerInfo* profile = garden.Profile();
  if (profile == nullptr) {
    return;
  }
  const auto lock = profile->Lock();
  // The sum is taken in 64 bits so that it can go below zero: a purse of 100 moved by -300 gives
  // -200 and is stored as 0, where dword arithmetic would wrap to about four billion.
  const std::int64_t purse = profile->userInfo.dwUserDen + change;
  profile->userInfo.dwUserDen = static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(purse, 0, std::numeric_limits<std::uint32_t>::max()));
}

// The rank stays 0 if Use does not run the callback, so a withdrawal is then worked out with rank
// 0.
std::uint8_t CurrentBankRank(engine::Scene& scene) {
  std::uint8_t rank = 0;
  scene.Use<ICoupleBankBook>([&rank](ICoupleBankBook& book) { rank = book.GetBankRank(); });
  return rank;
}

void UpdateBankBookDens(engine::Scene& scene) {
  scene.Use<ICoupleBankBook>([](ICoupleBankBook& book) { book.UpdateBankBookDens(); });
}

}  // namespace

void GardenPacket102_CoupleBankInfo(GardenServerManager& garden, GardenMessage& message) {
  wire::CoupleBankInfoAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Couple Bank Info] Code ", result), true);
    });
    return;
  }
  // The action below never reads the history, so it is dropped before the answer is copied into
  // the lambda.
  answer.history.clear();
  garden.Apply(message, [&garden, answer] {
    // This balance is the baseline from which the deposit and withdrawal handlers work out how
    // much was moved.
    garden.gardenInfo.dwCoupleBankDen = answer.dwCoupleBankDen;
    garden.scene().Use<ICoupleBankBook>([&answer](ICoupleBankBook& book) {
      book.ReceiveBankBookData(answer.dwCoupleBankSN, answer.byBankRank, answer.by1stQReq,
                               answer.dw1stQState, answer.by2ndQReq, answer.dw2ndQState,
                               answer.by3rdQReq, answer.dw3rdQState);
    });
  });
}

void GardenPacket103_CoupleBankDeposit(GardenServerManager& garden, GardenMessage& message) {
  wire::CoupleBankDepositAnswer answer;
  Read(message.reader, answer);
  // A refusal returns before the purse or the stored balance is touched, so both keep their last
  // accepted values.
  if (answer.result != 0) {
    ShowRefusal(garden, message, answer.result, wire::GardenResult::NotEnoughToDeposit,
                "You have insufficient DENs to deposit. Please check the amount.",
                "[Garden Server] [Couple Bank Deposit] Code ");
    return;
  }
  garden.Apply(message, [&garden, answer] {
    UserGardenInfo& info = garden.gardenInfo;
    if (answer.byMe == kMovedByMe) {
      // The answer is read as the new balance, not the amount, so the purse moves by old minus
      // new: a bank going from 1000 to 1500 takes 500 from the purse. This must come before the
      // stored balance is overwritten, or the difference would be 0.
      ChangeUserDen(garden, static_cast<std::int64_t>(info.dwCoupleBankDen) -
                                static_cast<std::int64_t>(answer.dwCoupleBankDen));
    }
    info.dwCoupleBankDen = answer.dwCoupleBankDen;
    UpdateBankBookDens(garden.scene());
  });
}

void GardenPacket104_CoupleBankWithdraw(GardenServerManager& garden, GardenMessage& message) {
  wire::CoupleBankWithdrawAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    ShowRefusal(garden, message, answer.result, wire::GardenResult::NotEnoughBankDens,
                "You hav insufficient DENs to withdraw. Please check the amount.",
                "[Garden Server] [Couple Bank Withdraw] Code ");
    return;
  }
  garden.Apply(message, [&garden, answer] {
    UserGardenInfo& info = garden.gardenInfo;
    if (answer.byMe == kMovedByMe) {
      // A withdrawal lowers the balance, so old minus new is positive here: 1500 down to 1000
      // gives 500. What reaches the purse is the payout for that amount at the current bank rank,
      // not the bare difference.
      const auto amount = static_cast<std::int32_t>(info.dwCoupleBankDen - answer.dwCoupleBankDen);
      ChangeUserDen(garden, wire::BankWithdrawPayout(amount, CurrentBankRank(garden.scene())));
    }
    info.dwCoupleBankDen = answer.dwCoupleBankDen;
    // The book is refreshed last, once the purse and the balance both hold their new values, and
    // also when the partner made the withdrawal.
    UpdateBankBookDens(garden.scene());
  });
}

void GardenPacket105_CoupleBankReward(GardenServerManager& garden, GardenMessage& message) {
  wire::CoupleBankRewardAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Couple Bank Reward] Code ", result), true);
    });
    return;
  }
  garden.Apply(message, [&garden, answer] {
    engine::Scene& scene = garden.scene();
    // This item is a timed right rather than a stack: it is kept in myItem with its hours and
    // expiry date and switched on at once. Other items go into the bag by count.
    if (answer.dwItemSN == kOneTouchSN) {
      RefreshSpecialItem(garden.myItem, kOneTouchSN, answer.dwRemainHour, answer.szExpiryDate);
      garden.gardenInfo.byOneTouch = 1;
      scene.Use<access::IActionManager>(
          [](access::IActionManager& actions) { actions.EnableOneTouch(true); });
    } else {
      AddToBag(garden.myManagement, answer.dwItemSN, answer.dwItemCount);
    }
    scene.Use<ICoupleBankBook>(
        [&answer](ICoupleBankBook& book) { book.RewardExchangeSuccess(answer.dwItemSN); });
    // No balance is taken from this answer, so the account is requested again and the reply comes
    // in through GardenPacket102_CoupleBankInfo.
    garden.SendRequestCoupleBankInfo(0);
  });
}

}  // namespace bloomlet::garden
