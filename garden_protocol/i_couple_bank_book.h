#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The couple bank book screen, as the bank answers reach it. Main thread.
class ICoupleBankBook {
 public:
  virtual ~ICoupleBankBook() = default;
  virtual void ReceiveBankBookData(std::uint32_t dwCoupleBankSN, std::uint8_t byBankRank,
                                   std::uint8_t by1stQReq, std::uint32_t dw1stQState,
                                   std::uint8_t by2ndQReq, std::uint32_t dw2ndQState,
                                   std::uint8_t by3rdQReq, std::uint32_t dw3rdQState) = 0;
  // Redraws the balances after a deposit or a withdrawal.
  virtual void UpdateBankBookDens() = 0;
  virtual void RewardExchangeSuccess(std::uint32_t sn) = 0;
  // The grade the withdrawal payout is computed at.
  virtual std::uint8_t GetBankRank() const = 0;
};

}  // namespace bloomlet::garden
