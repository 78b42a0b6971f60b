#pragma once

// The couple bank book's withdrawal rates by grade, in hundredths, and the
// purse payout of a withdrawal, in whole-number arithmetic so that client
// and server agree to the Den.

#include <array>
#include <cstdint>

namespace bloomlet::wire {

inline constexpr std::uint8_t kBankRankCount = 5;
inline constexpr std::array<std::uint32_t, kBankRankCount> kBankWithdrawRateHundredths{
    130, 125, 120, 115, 110};

// A grade without a rate pays at the lowest grade's rate: never more than
// any grade would.
constexpr std::uint32_t BankWithdrawRateHundredths(std::uint8_t byBankRank) {
  return byBankRank < kBankRankCount ? kBankWithdrawRateHundredths[byBankRank]
                                     : kBankWithdrawRateHundredths[0];
}

// The Dens a withdrawal of `amount` bank Dens pays into the purse: amount
// divided by the grade's rate, rounded up. Nothing for an amount that is not
// positive.
constexpr std::uint32_t BankWithdrawPayout(std::int64_t amount, std::uint8_t byBankRank) {
  if (amount <= 0) {
    return 0;
  }
  const std::int64_t rate = BankWithdrawRateHundredths(byBankRank);
  return static_cast<std::uint32_t>((amount * 100 + rate - 1) / rate);
}

static_assert(BankWithdrawPayout(130, 0) == 100);
static_assert(BankWithdrawPayout(100, 0) == 77);
static_assert(BankWithdrawPayout(125, 1) == 100);
static_assert(BankWithdrawPayout(126, 1) == 101);

}  // namespace bloomlet::wire
