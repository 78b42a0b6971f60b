#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/store/store_database.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// Accounts, couples and VIP codes. Passwords and PINs are kept as salted
// PBKDF2 hashes; the slow hash checks run outside the database lock.
class AccountStore {
 public:
  static constexpr std::size_t kMaxUserNameLength = 32;

  explicit AccountStore(StoreDatabase& database);

  // 1 to 32 letters, digits, '_', '-' or '.'.
  static bool IsValidUserName(std::string_view userName);
  // Throws StoreError for an invalid or taken name. Returns the new user SN.
  std::uint32_t Create(const NewAccount& account);
  // True once the database holds an account.
  bool Any() const;
  std::optional<Account> Find(std::uint32_t userSN) const;
  // Names compare without letter case.
  std::optional<Account> FindByName(std::string_view userName) const;
  std::optional<Account> FindByGameName(std::string_view gameName) const;
  // The account when `password` is right; the same slow work when the name is
  // unknown. Bans are not checked here.
  std::optional<Account> CheckPassword(std::string_view userName, std::string_view password);
  // Counts wrong PINs; the limit'th wrong one in a row blocks the PIN.
  PinCheck CheckPin(std::uint32_t userSN, std::string_view pin);
  // Sets (or with none removes) the PIN and clears failures and the block.
  void SetPin(std::uint32_t userSN, const std::optional<std::string>& pin);
  void SetPassword(std::uint32_t userSN, std::string_view password);
  void SetVipExpiry(std::uint32_t userSN, UnixSeconds expiry);
  void SetBan(std::uint32_t userSN, bool banned, std::string_view reason);
  void SetGameSessionExpiry(std::uint32_t userSN, UnixSeconds expiry);
  void SetHomePremium(std::uint32_t userSN, std::uint8_t homePremium);

  // Both accounts must exist, be of the two genders and not be married yet.
  std::uint32_t CreateCouple(std::uint32_t maleSN, std::uint32_t femaleSN, std::uint8_t coupleLevel,
                             std::uint32_t coupleExp);
  std::optional<Couple> FindCouple(std::uint32_t weddingSN) const;
  std::optional<Couple> FindCoupleOf(std::uint32_t userSN) const;

  // A new code of 16 upper-case letters and digits in groups of four
  // ("ABCD-EFGH-JKLM-NPQR"). Letter case, spaces and dashes do not matter when
  // it is redeemed.
  std::string CreateVipCode(std::uint32_t days);
  // Uses the code up and extends the account's VIP (from now, or from its
  // current end when that is later) in one transaction.
  RedeemResult RedeemVipCode(std::uint32_t userSN, std::string_view code);

 private:
  static std::string NormalizeVipCode(std::string_view code);

  StoreDatabase& database_;
  const std::string dummyHash_;
};

}  // namespace bloomlet::services
